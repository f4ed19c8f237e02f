// A running vorkel-plugin-name process and its two pipes, started with plain
// POSIX calls rather than QProcess: posix_spawn does not copy the editor's
// address space, and no process-wide child handler is installed for it.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <sys/types.h>

class NameHelperProcess
{
public:
    // Starts program with its standard input and output on pipes (standard
    // error is the editor's own); nullptr with the cause in *error on failure.
    static std::unique_ptr<NameHelperProcess> Start(const QString& program, QString* error);
    // Kills the process if it still runs, and collects it.
    ~NameHelperProcess();
    NameHelperProcess(const NameHelperProcess&) = delete;
    NameHelperProcess& operator=(const NameHelperProcess&) = delete;

    QString program() const { return m_program; }
    // The replies' pipe, non-blocking.
    int replyFd() const { return m_replies; }

    // Writes the requests and closes the helper's standard input; false when
    // the helper has gone (its replies' pipe then ends too).
    bool sendRequests(const QByteArray& requests);
    // Reads what has come; false at the pipe's end or on an error other than
    // "nothing yet".
    bool readReplies(QByteArray* into);
    void kill();
    // Waits for the process to end and tells how it ended (waitpid's status);
    // false when it could not be collected.
    bool waitForEnd(int* status);

private:
    NameHelperProcess() = default;
    void collect();

    QString m_program;
    pid_t m_pid = -1;
    int m_requests = -1;
    int m_replies = -1;
    bool m_collected = false;
    int m_status = 0;
};
