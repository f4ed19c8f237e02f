// vorkel-plugin-host: makes one ExportTest call on behalf of the editor and
// serves the plugin's requests for dialogs meanwhile, or one ImportTest call
// and sends back the test it read.
//
// The editor writes one request frame to standard input; the replies go to
// the original standard output. The plugin's own output is redirected to
// standard error so that it cannot garble the replies. A plugin that crashes
// or aborts takes only this process down; the editor sees it end without a
// result. Names are asked by vorkel-plugin-name, which loads no Qt.
#include "batchservices.h"
#include "helperio.h"
#include "hostservices.h"
#include "plugincall.h"
#include "plugins/pluginwire.h"
#include "program/filesizesignal.h"
#include "testcopy.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace
{

void callExportTest(const PluginExportRequest& request, const VorkelHostServices* services,
                    ReplyChannel& channel)
{
    TestCopy copy(request, services);
    channel.send(CallExportTest(request.pluginPath, copy.test(), request.oneRight ? 1 : 0,
                                copy.keep(request.title), copy.keep(request.alertText),
                                copy.keep(request.appTitle)));
}

void exportTest(int argc, char** argv, const PluginExportRequest& request, ReplyChannel& channel)
{
    if (request.batch) {
        // No dialogs, so no GUI: a batch export runs without a display, and a
        // plugin that needs an application object of its own may make one.
        BatchServices services(request.outputPath, channel);
        callExportTest(request, services.table(), channel);
        return;
    }
    // The host services show dialogs, so only an export needs a GUI.
    QApplication app(argc, argv);
    QApplication::setApplicationName(request.appTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    HostServices services(request.dialog, request.appTitle, request.parentWindow, channel);
    callExportTest(request, services.table(), channel);
}

// An import shows nothing, so it runs without a GUI or a display.
void importTest(const PluginImportRequest& request, ReplyChannel& channel)
{
    PluginImportReply reply = CallImportTest(request.pluginPath, request.filePath);
    try {
        channel.send(reply);
    } catch (const std::length_error& tooLong) {
        // The limits keep every test within one message; should one not be,
        // the editor still learns why.
        PluginImportReply refused;
        refused.status = PluginCallStatus::Done;
        refused.failure = QString::fromStdString(tooLong.what());
        channel.send(refused);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A plugin's write past a file-size limit then fails with a message.
    IgnoreFileSizeSignal();
    const int replies = TakeReplyChannel();
    if (replies < 0) {
        std::perror("vorkel-plugin-host");
        return 2;
    }
    ReplyChannel channel(replies);
    std::string payload;
    std::string error;
    PluginHostRequest request;
    bool haveRequest = ReadRequestPayload(&payload, &error);
    if (haveRequest) {
        QString why;
        haveRequest =
            DecodeRequest(QByteArray(payload.data(), qsizetype(payload.size())), &request, &why);
        error = why.toStdString();
    }
    EmptyStandardInput();
    if (haveRequest && std::holds_alternative<PluginNameRequest>(request)) {
        haveRequest = false;
        error = "it runs exports and imports only";
    }
    if (!haveRequest) {
        channel.send(PluginRefusal{"vorkel-plugin-host: " + error});
        return 2;
    }
    if (const auto* import = std::get_if<PluginImportRequest>(&request))
        importTest(*import, channel);
    else
        exportTest(argc, argv, std::get<PluginExportRequest>(request), channel);
    // A library left loaded after an exception may fail in its finalisation;
    // the editor has its answer, so end without running anything more.
    std::fflush(nullptr);
    ::_exit(0);
}
