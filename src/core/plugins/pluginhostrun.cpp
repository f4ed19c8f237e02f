/*
 * Runs one export request in a helper process and turns its output into reply signals. start()
 * writes the framed request, readReplies() cuts the collected bytes into frames as they arrive,
 * and processFinished() settles on one cause of failure before it emits finished(). A refusal or
 * damaged frame is kept in m_streamFailure, which stops further reading and is reported only once
 * the process has ended.
 */
#include "plugins/pluginhostrun.h"

#include <stdexcept>

PluginHostRun::PluginHostRun(const ProgramPaths& program, QObject* parent)
    : QObject(parent), m_program(program.pluginHostProgram)
{
    // What a plugin prints goes to the editor's own error output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &PluginHostRun::readReplies);
    connect(&m_process, &QProcess::finished, this, &PluginHostRun::processFinished);
}

PluginHostRun::~PluginHostRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Without this, the killed helper's end would still call processFinished() and emit
        // finished() during destruction.
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool PluginHostRun::start(const PluginHostRequest& request, QString* error)
{
    // Clears what an earlier run left, since leftover bytes or an old stream failure would spoil
    // the reading of the new replies.
    m_buffer.clear();
    m_failure.clear();
    m_streamFailure.clear();
    m_cancelled = false;
    // Encoded before the helper starts: a test too long for the wire is
    // refused with its cause, and no helper is left waiting for it.
    QByteArray frame;
    try {
        frame = MakeFrame(EncodeRequest(request));
    } catch (const std::length_error& tooLong) {
        if (error)
            *error = QString::fromStdString(tooLong.what());
        return false;
    }
    m_process.start(m_program, {}, QIODevice::ReadWrite);
    if (!m_process.waitForStarted()) {
        if (error)
            *error = QStringLiteral("Cannot start %1: %2").arg(m_program, m_process.errorString());
        return false;
    }
    m_process.write(frame);
    m_process.closeWriteChannel();
    return true;
}

void PluginHostRun::cancel()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Set before the kill, because a killed process reports a crash and processFinished() must
    // tell the two apart.
    m_cancelled = true;
    m_process.kill();
}

bool PluginHostRun::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

void PluginHostRun::readReplies()
{
    m_buffer += m_process.readAllStandardOutput();
    // One read may bring several frames or part of one; an incomplete frame stays in m_buffer
    // until more bytes come.
    while (m_streamFailure.isEmpty()) {
        QByteArray payload;
        const FrameStatus status = TakeFrame(m_buffer, &payload);
        if (status == FrameStatus::Incomplete)
            return;
        PluginHostReply reply;
        QString error;
        if (status == FrameStatus::Invalid)
            error = QStringLiteral("a frame of impossible length");
        if (error.isEmpty() && DecodeReply(payload, &reply, &error)) {
            if (const auto* refusal = std::get_if<PluginRefusal>(&reply))
                m_streamFailure = QStringLiteral("the plugin host refused the request: ") +
                                  QString::fromStdString(refusal->cause);
            else
                emit replyReceived(reply);
            continue;
        }
        // Nothing after a damaged frame can be trusted.
        m_streamFailure = QStringLiteral("the plugin host sent a damaged reply: ") + error;
        m_process.kill();
    }
}

void PluginHostRun::processFinished(int exitCode, QProcess::ExitStatus status)
{
    // Picks up output that was not read before the end, so that the last replies are emitted
    // before finished().
    readReplies();
    // The order matters: cancelling and a damaged reply both kill the helper, so their causes must
    // be tested before the crash. Bytes still in m_buffer at a normal end belong to a frame that
    // was never completed.
    if (m_cancelled)
        m_failure = QStringLiteral("cancelled");
    else if (!m_streamFailure.isEmpty())
        m_failure = m_streamFailure;
    else if (status == QProcess::CrashExit)
        m_failure = QStringLiteral("the plugin host crashed");
    else if (exitCode != 0)
        m_failure = QStringLiteral("the plugin host ended with code %1").arg(exitCode);
    else if (!m_buffer.isEmpty())
        m_failure = QStringLiteral("the plugin host ended in the middle of a reply");
    emit finished();
}
