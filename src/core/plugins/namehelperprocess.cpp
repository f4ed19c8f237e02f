#include "plugins/namehelperprocess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

std::unique_ptr<NameHelperProcess> NameHelperProcess::Start(const QString& program, QString* error)
{
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(in[0]);
        ::close(in[1]);
        return nullptr;
    }
    // dup2 onto the standard descriptors clears their close-on-exec flag;
    // every other descriptor of ours is closed on exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const QByteArray path = QFile::encodeName(program);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (failed != 0) {
        *error = QString::fromLocal8Bit(std::strerror(failed));
        ::close(in[1]);
        ::close(out[0]);
        return nullptr;
    }
    ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
    std::unique_ptr<NameHelperProcess> helper(new NameHelperProcess);
    helper->m_program = program;
    helper->m_pid = pid;
    helper->m_requests = in[1];
    helper->m_replies = out[0];
    return helper;
}

NameHelperProcess::~NameHelperProcess()
{
    closeFd(m_requests);
    closeFd(m_replies);
    kill();
    collect();
}

bool NameHelperProcess::sendRequests(const QByteArray& requests)
{
    // A helper that has gone must not end the editor with SIGPIPE: the signal
    // is held back for this thread while writing, and a pending one dropped.
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const char* data = requests.constData();
    qsizetype left = requests.size();
    bool ok = true;
    // A blocking write, before the event loop runs and with the replies left
    // unread meanwhile. It cannot deadlock: the helper reads its standard
    // input to the end before it writes a reply or starts a plugin (its
    // askAll), and its error output is the editor's own, not a pipe waiting
    // to be drained. So the write waits only while the helper reads; a helper
    // that has gone ends it with EPIPE.
    while (left > 0) {
        const ssize_t n = ::write(m_requests, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            if (errno == EPIPE) {
                const timespec none{0, 0};
                ::sigtimedwait(&pipeSignal, nullptr, &none);
            }
            break;
        }
        data += n;
        left -= n;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    closeFd(m_requests);
    return ok;
}

bool NameHelperProcess::readReplies(QByteArray* into)
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_replies, buffer, sizeof buffer);
        if (n > 0) {
            into->append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void NameHelperProcess::kill()
{
    if (m_pid > 0 && !m_collected)
        ::kill(m_pid, SIGKILL);
}

void NameHelperProcess::collect()
{
    if (m_pid <= 0 || m_collected)
        return;
    int status = 0;
    pid_t done;
    do
        done = ::waitpid(m_pid, &status, 0);
    while (done < 0 && errno == EINTR);
    m_collected = true;
    m_status = done == m_pid ? status : -1;
}

bool NameHelperProcess::waitForEnd(int* status)
{
    collect();
    *status = m_status;
    return m_status != -1;
}
