#include "hostservices.h"

#include "filedialogs.h"
#include "plugins/exportdialog.h"
#include "plugins/pluginwire.h"

#include "plainmessagebox.h"

#include <QMessageBox>
#include <QWindow>

namespace
{

// Tells the editor while a dialog of ours is open: it then keeps its own
// "waiting for the plugin" box out of the way, since the user is busy here.
class DialogNotice
{
public:
    explicit DialogNotice(ReplyChannel& channel) : m_channel(channel)
    {
        m_channel.send(PluginDialogReply{true});
    }
    ~DialogNotice() { m_channel.send(PluginDialogReply{false}); }

private:
    ReplyChannel& m_channel;
};

} // namespace

HostServices::HostServices(const FileDialogSpec& editorDialog, const QString& appTitle,
                           quint64 editorWindow, ReplyChannel& channel)
    : m_editorDialog(editorDialog), m_appTitle(appTitle), m_editorWindowId(editorWindow),
      m_channel(channel)
{
    m_table.version = VORKEL_HOST_SERVICES_VERSION;
    m_table.context = this;
    m_table.ask_export_file_name = &HostServices::askExportFileName;
    m_table.show_message = &HostServices::showMessage;
}

HostServices::~HostServices()
{
    delete m_editorWindow;
}

void HostServices::attachToEditor(QWidget* dialog)
{
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (!m_editorWindowId)
        return;
    if (!m_editorWindow)
        m_editorWindow = QWindow::fromWinId(WId(m_editorWindowId));
    dialog->winId(); // creates the native window, so it has a handle to attach
    // The window manager keeps a transient above its editor and places it there.
    if (m_editorWindow && dialog->windowHandle())
        dialog->windowHandle()->setTransientParent(m_editorWindow);
}

const char* HostServices::askExportFileName(void* context, const char* filter,
                                            const char* defaultExtension)
{
    auto* self = static_cast<HostServices*>(context);
    const FileDialogSpec settings =
        WithPluginChoice(self->m_editorDialog, filter, defaultExtension);
    DialogNotice notice(self->m_channel);
    const QString path = AskSaveFileName(nullptr, settings,
                                         [self](QWidget* dialog) { self->attachToEditor(dialog); });
    if (path.isEmpty())
        return nullptr;
    self->m_chosenPath = path.toUtf8();
    return self->m_chosenPath.constData();
}

void HostServices::showMessage(void* context, const char* text)
{
    auto* self = static_cast<HostServices*>(context);
    // The plugin's text is shown as it is, never as markup.
    const auto box =
        MakePlainMessageBox(QMessageBox::NoIcon, self->m_appTitle,
                            text ? QString::fromUtf8(text) : QString(), QMessageBox::Ok);
    self->attachToEditor(box.get());
    DialogNotice notice(self->m_channel);
    box->exec();
}
