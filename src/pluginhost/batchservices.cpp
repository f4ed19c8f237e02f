#include "batchservices.h"

#include "plugins/pluginwire.h"

BatchServices::BatchServices(const QString& outputPath, ReplyChannel& channel)
    : m_outputPath(outputPath.toUtf8()), m_channel(channel)
{
    m_table.version = VORKEL_HOST_SERVICES_VERSION;
    m_table.context = this;
    m_table.ask_export_file_name = &BatchServices::askExportFileName;
    m_table.show_message = &BatchServices::showMessage;
}

const char* BatchServices::askExportFileName(void* context, const char*, const char*)
{
    // The command line named the file, extension included: the plugin's
    // filter and default extension are for a dialog, and there is none.
    auto* self = static_cast<BatchServices*>(context);
    return self->m_outputPath.constData();
}

void BatchServices::showMessage(void* context, const char* text)
{
    auto* self = static_cast<BatchServices*>(context);
    self->m_channel.send(PluginMessageReply{text ? QString::fromUtf8(text) : QString()});
}
