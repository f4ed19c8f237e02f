// One export or import in the helper process vorkel-plugin-host: hands it the
// request and reports its replies and how it ended.
#pragma once

#include "plugins/pluginwire.h"
#include "program/programpaths.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>

class PluginHostRun : public QObject
{
    Q_OBJECT
public:
    // Runs program.pluginHostProgram.
    explicit PluginHostRun(const ProgramPaths& program, QObject* parent = nullptr);
    // Kills a helper that is still running.
    ~PluginHostRun() override;

    // Starts the helper and hands it the request. False, with the cause in
    // *error, when the helper cannot be started; finished() then never comes.
    bool start(const PluginHostRequest& request, QString* error);
    // Kills the helper; finished() follows.
    void cancel();
    bool isRunning() const;
    bool wasCancelled() const { return m_cancelled; }
    // After finished(): why the helper ended abnormally (crash, exit code,
    // refusal, damaged reply or another protocol version, cancel); empty when
    // it ended normally.
    QString failure() const { return m_failure; }

signals:
    void replyReceived(const PluginHostReply& reply);
    void finished();

private:
    void readReplies();
    void processFinished(int exitCode, QProcess::ExitStatus status);

    QString m_program;
    QProcess m_process;
    QByteArray m_buffer;
    QString m_failure;
    // Why the reply stream was given up on: a damaged frame or a refusal.
    QString m_streamFailure;
    bool m_cancelled = false;
};
