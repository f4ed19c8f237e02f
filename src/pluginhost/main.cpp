// vorkel-plugin-host: makes one plugin call on behalf of the editor.
//
// The editor writes one request frame to standard input; the replies go to
// the original standard output. The plugin's own output is redirected to
// standard error so that it cannot garble the replies. A plugin that crashes
// or aborts takes only this process down; the editor sees it end without a
// result.
#include "batchservices.h"
#include "hostservices.h"
#include "plugincall.h"
#include "replychannel.h"
#include "testcopy.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{

QByteArray readAll(int fd)
{
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return data;
        data.append(buffer, n);
    }
}

bool readRequest(PluginHostRequest* request, QString* error)
{
    QByteArray input = readAll(STDIN_FILENO);
    QByteArray payload;
    if (TakeFrame(input, &payload) != FrameStatus::Complete || !input.isEmpty()) {
        *error = QStringLiteral("incomplete request");
        return false;
    }
    return DecodeRequest(payload, request, error);
}

// Standard output becomes standard error; returns the descriptor of the
// original standard output for the replies.
int takeReplyChannel()
{
    const int replies = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return replies;
}

// Once the request is read, the plugin finds standard input empty.
void emptyStandardInput()
{
    const int empty = ::open("/dev/null", O_RDONLY);
    if (empty >= 0) {
        ::dup2(empty, STDIN_FILENO);
        ::close(empty);
    }
}

void answerNames(const PluginHostRequest& request, ReplyChannel& channel)
{
    for (int i = 0; i < request.pluginPaths.size(); ++i) {
        const NameCallResult result = CallExportName(request.pluginPaths.at(i));
        PluginHostReply reply;
        reply.kind = PluginHostReply::Kind::Name;
        reply.index = quint32(i);
        reply.status = result.status;
        reply.name = result.name;
        if (!channel.send(reply))
            return; // the editor has stopped listening
    }
}

void callExportTest(const PluginHostRequest& request, const VorkelHostServices* services,
                    ReplyChannel& channel)
{
    TestCopy copy(request, services);
    const PluginCallStatus status = CallExportTest(
        request.pluginPaths.value(0), copy.test(), request.oneRight ? 1 : 0,
        copy.keep(request.title), copy.keep(request.alertText), copy.keep(request.appTitle));
    PluginHostReply reply;
    reply.kind = PluginHostReply::Kind::ExportResult;
    reply.status = status;
    channel.send(reply);
}

void exportTest(int argc, char** argv, const PluginHostRequest& request, ReplyChannel& channel)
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

} // namespace

int main(int argc, char** argv)
{
    const int replies = takeReplyChannel();
    if (replies < 0) {
        std::perror("vorkel-plugin-host");
        return 2;
    }
    ReplyChannel channel(replies);
    PluginHostRequest request;
    QString error;
    const bool haveRequest = readRequest(&request, &error);
    emptyStandardInput();
    if (!haveRequest) {
        std::fprintf(stderr, "vorkel-plugin-host: %s\n", qPrintable(error));
        return 2;
    }
    if (request.command == PluginHostRequest::Command::Names)
        answerNames(request, channel);
    else
        exportTest(argc, argv, request, channel);
    // A library left loaded after an exception may fail in its finalisation;
    // the editor has its answer, so end without running anything more.
    std::fflush(nullptr);
    ::_exit(0);
}
