// vorkel-plugin-name: asks plugins for their display names.
//
// The editor starts one of these at start-up with a request for every
// plugin, while it builds its windows. It loads no Qt, so that it costs
// little more than the calls it makes. Every plugin is asked in a process of
// its own, forked from this one: a plugin that crashes, hangs or leaves a
// thread behind harms only its own process, and forking this small process
// costs far less than the editor starting a helper for each plugin. The
// answers are passed on as they come, each with its request's index.
#include "helperio.h"
#include "namecall.h"
#include "pluginnamewire.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace
{

struct Asked {
    pid_t pid = -1;
    int fd = -1; // the answer's pipe, -1 once it has ended
    std::string bytes;
    bool exited = false;
    int status = 0;
    bool passedOn = false;
};

// In the forked process: asks one plugin and writes the answer to fd.
[[noreturn]] void askOne(pid_t parent, int fd, std::uint32_t index, const std::string& path)
{
    // Ends with the helper when the editor gives up on it (a hanging plugin).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(3);
    PluginNameAnswer answer;
    answer.index = index;
    answer.reply = CallExportName(path);
    ReplyChannel(fd).send(answer);
    // The library may have left threads or finalisers behind; the answer is
    // out, so end without running anything more.
    std::fflush(nullptr);
    ::_exit(0);
}

// Starts asking the plugin; false when no process could be made for it.
bool start(Asked& asked, int replies, std::uint32_t index, const std::string& path)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t parent = ::getpid();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // Only this helper writes to the editor: a plugin cannot garble the
        // other plugins' answers.
        ::close(replies);
        ::close(fds[0]);
        askOne(parent, fds[1], index, path);
    }
    ::close(fds[1]);
    asked.pid = pid;
    asked.fd = fds[0];
    return true;
}

// Reads what has come on the answer's pipe; at its end closes it.
void readSome(Asked& asked)
{
    char buffer[65536];
    const ssize_t n = ::read(asked.fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n > 0) {
        asked.bytes.append(buffer, std::size_t(n));
        return;
    }
    ::close(asked.fd);
    asked.fd = -1;
}

void reapEnded(std::vector<Asked>& asked)
{
    int status = 0;
    pid_t pid;
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
        for (Asked& a : asked) {
            if (a.pid == pid) {
                a.exited = true;
                a.status = status;
            }
        }
    }
}

// Passes on the answer once it is whole, or how the process ended without one.
bool passOn(Asked& asked, std::uint32_t index, ReplyChannel& channel)
{
    std::size_t size = 0;
    if (PeekFrame(asked.bytes, &size) == FrameStatus::Complete) {
        asked.passedOn = true;
        asked.bytes.resize(kFrameHeaderSize + size);
        return channel.sendFrame(asked.bytes);
    }
    if (asked.fd >= 0 || !asked.exited)
        return true;
    asked.passedOn = true;
    PluginNameAnswer answer;
    answer.index = index;
    if (WIFSIGNALED(asked.status)) {
        answer.end = PluginNameEnd::Crashed;
        answer.code = std::uint32_t(WTERMSIG(asked.status));
    } else {
        answer.end = PluginNameEnd::Exited;
        answer.code = std::uint32_t(WEXITSTATUS(asked.status));
    }
    return channel.send(answer);
}

int askAll()
{
    const int replies = TakeReplyChannel();
    if (replies < 0) {
        std::perror("vorkel-plugin-name");
        return 2;
    }
    ReplyChannel channel(replies);
    std::vector<std::string> payloads;
    std::vector<std::string> paths;
    std::string error;
    bool haveRequests = ReadRequestPayloads(&payloads, &error);
    for (const std::string& payload : payloads) {
        std::variant<PluginNameRequest> request;
        if (!haveRequests || !DecodeMessage(payload, kRequestMagic, &request, &error)) {
            haveRequests = false;
            break;
        }
        paths.push_back(std::get<PluginNameRequest>(request).pluginPath);
    }
    EmptyStandardInput();
    if (!haveRequests) {
        channel.send(PluginRefusal{"vorkel-plugin-name: " + error});
        return 2;
    }
    // The editor going away must not end this process before it has killed
    // the plugins' processes: they end with it.
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<Asked> asked(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!start(asked[i], replies, std::uint32_t(i), paths[i])) {
            asked[i].exited = true;
            asked[i].status = 127 << 8; // as a process that could not run
        }
    }
    for (;;) {
        bool open = false;
        bool waitingForAnEnd = false;
        std::vector<pollfd> fds;
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            if (!asked[i].passedOn && !passOn(asked[i], std::uint32_t(i), channel))
                return 1; // the editor has gone
            if (asked[i].passedOn)
                continue;
            open = true;
            if (asked[i].fd >= 0) {
                fds.push_back({asked[i].fd, POLLIN, 0});
                which.push_back(i);
            } else {
                waitingForAnEnd = true;
            }
        }
        if (!open)
            break;
        // A process whose pipe has ended without an answer is about to end;
        // it is looked for again shortly.
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), waitingForAnEnd ? 5 : -1);
        if (ready < 0 && errno != EINTR)
            return 1;
        for (std::size_t k = 0; k < fds.size(); ++k)
            if (fds[k].revents != 0)
                readSome(asked[which[k]]);
        reapEnded(asked);
    }
    return 0;
}

} // namespace

int main()
{
    // Out of memory while reading the requests or starting the plugins'
    // processes: said on the error output, which the editor passes on,
    // rather than ending in an abort.
    try {
        return askAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorkel-plugin-name: %s\n", e.what());
        return 2;
    }
}
