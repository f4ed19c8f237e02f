/*
 * Asks plugins for their display names, with one helper process per path, all started in the
 * constructor. When a helper ends, collect() takes the reply from its output and hands either a
 * name to settle() or a cause to giveUp(), which falls back to the file name. A failed start and
 * the shared timer lead to giveUp() as well, so each entry ends in settle(), which counts
 * m_unanswered down and emits finished() after the last one. The helpers' ends and the timer are
 * noticed through the event loop, so a caller needs a running one or waitForNames().
 */
#include "pluginnamequery.h"

#include "pluginhost.h"
#include "pluginlog.h"
#include "pluginwire.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace
{

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Words the cause for the log. A status without a text of its own yields the helper's detail
// alone.
QString callFailure(PluginCallStatus status, const QString& detail)
{
    switch (status) {
    case PluginCallStatus::Done:
        break;
    case PluginCallStatus::NotLoaded:
        return QStringLiteral("the library did not load: ") + detail;
    case PluginCallStatus::NoExport:
        return QStringLiteral("the library has no ExportName");
    case PluginCallStatus::Exception:
        return QStringLiteral("ExportName raised an exception");
    }
    return detail;
}

} // namespace

PluginNameQuery::PluginNameQuery(const QStringList& paths, QObject* parent) : QObject(parent)
{
    m_entries.resize(paths.size());
    // Set before the first start, because a helper refused at once reaches settle() inside this
    // loop and is counted down there: with three paths and one refused, the timer starts with 2
    // left.
    m_unanswered = int(paths.size());
    const QString program = PluginNameProgram();
    for (int i = 0; i < paths.size(); ++i) {
        Entry& entry = m_entries[i];
        entry.path = paths.at(i);
        entry.process = new QProcess(this);
        // What a plugin prints goes to the editor's own error output.
        entry.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(entry.process, &QProcess::finished, this, [this, i] { collect(i); });
        connect(entry.process, &QProcess::errorOccurred, this, [this, i](QProcess::ProcessError e) {
            // A helper that never started sends no finished(), so it is given up on here. Other
            // errors, such as a crash, are followed by finished() and are left to collect().
            if (e == QProcess::FailedToStart)
                giveUp(i, QStringLiteral("cannot start %1: %2")
                              .arg(m_entries.at(i).process->program(),
                                   m_entries.at(i).process->errorString()));
        });
        PluginNameRequest request;
        request.pluginPath = QFile::encodeName(entry.path).toStdString();
        entry.process->start(program, {}, QIODevice::ReadWrite);
        if (entry.process->state() == QProcess::NotRunning)
            continue; // refused at once; errorOccurred() has given up on it
        entry.process->write(MakeFrame(EncodeRequest(request)));
        // The channel closes once the request is written, which gives the helper the end of its
        // input.
        entry.process->closeWriteChannel();
    }
    m_giveUpTimer.setSingleShot(true);
    connect(&m_giveUpTimer, &QTimer::timeout, this, &PluginNameQuery::giveUpOnTheRest);
    // One limit serves all helpers because they run side by side.
    if (m_unanswered > 0)
        m_giveUpTimer.start(PluginNameTimeout());
}

PluginNameQuery::~PluginNameQuery()
{
    for (Entry& entry : m_entries) {
        if (entry.process->state() != QProcess::NotRunning) {
            // Disconnected first, so that the end of a killed helper does not call collect() on a
            // query being destroyed.
            entry.process->disconnect(this);
            entry.process->kill();
            entry.process->waitForFinished();
        }
    }
}

QStringList PluginNameQuery::names() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << name(i);
    return result;
}

bool PluginNameQuery::waitForNames(QDeadlineTimer deadline)
{
    // If no helper could be started, finished() was already emitted in the constructor, and a loop
    // waiting for it would not be woken.
    if (isFinished())
        return true;
    // Only the helpers' ends and the time limits are handled meanwhile: no
    // window is shown yet at start-up, and none takes input while this waits.
    QEventLoop loop;
    connect(this, &PluginNameQuery::finished, &loop, &QEventLoop::quit);
    QTimer timeUp;
    timeUp.setSingleShot(true);
    connect(&timeUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With no deadline the loop still ends: the give-up timer settles whatever is left, and
    // finished() quits the loop.
    if (!deadline.isForever())
        timeUp.start(int(deadline.remainingTime()));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return isFinished();
}

void PluginNameQuery::collect(int index)
{
    if (isAnswered(index))
        return;
    QProcess* process = m_entries.at(index).process;
    QByteArray stream = process->readAllStandardOutput();
    QByteArray payload;
    // The helper sends one reply; a plugin may still crash on its way out
    // (a thread it left behind), which does not take back its answer.
    if (TakeFrame(stream, &payload) == FrameStatus::Complete) {
        PluginHostReply reply;
        QString error;
        if (!DecodeReply(payload, &reply, &error))
            return giveUp(index, QStringLiteral("damaged reply from the name helper: ") + error);
        if (const auto* refusal = std::get_if<PluginRefusal>(&reply))
            return giveUp(index, QStringLiteral("the name helper refused the request: ") +
                                     QString::fromStdString(refusal->cause));
        if (const auto* answer = std::get_if<PluginNameReply>(&reply)) {
            if (answer->status == PluginCallStatus::Done)
                return settle(index, QString::fromStdString(answer->name));
            return giveUp(index,
                          callFailure(answer->status, QString::fromStdString(answer->detail)));
        }
        return giveUp(index, QStringLiteral("the name helper sent no name"));
    }
    // Reached only without a complete reply, so the way the process ended is the one clue left.
    if (process->exitStatus() == QProcess::CrashExit)
        return giveUp(index, QStringLiteral("the plugin crashed in ExportName"));
    giveUp(index, QStringLiteral("the name helper ended with code %1 without an answer")
                      .arg(process->exitCode()));
}

void PluginNameQuery::settle(int index, const QString& name)
{
    Entry& entry = m_entries[index];
    if (entry.name)
        return;
    entry.name = name;
    // True when the time limit struck first. Disconnecting before the kill keeps the helper's end
    // from being collected as a second answer.
    if (entry.process->state() != QProcess::NotRunning) {
        entry.process->disconnect(this);
        entry.process->kill();
    }
    // Counted before the signal, so that a slot of nameAnswered() already sees the new state.
    --m_unanswered;
    emit nameAnswered(index);
    if (m_unanswered == 0) {
        m_giveUpTimer.stop();
        emit finished();
    }
}

void PluginNameQuery::giveUp(int index, const QString& cause)
{
    // Checked before logging, so that a plugin that has its name is not reported as failed.
    if (isAnswered(index))
        return;
    qCWarning(lcPlugins).noquote()
        << "Plugin" << m_entries.at(index).path << "is listed under its file name:" << cause;
    settle(index, fileNameOf(m_entries.at(index).path));
}

void PluginNameQuery::giveUpOnTheRest()
{
    for (int i = 0; i < count(); ++i)
        if (!isAnswered(i))
            giveUp(i, QStringLiteral("no name within %1 ms").arg(PluginNameTimeout()));
}
