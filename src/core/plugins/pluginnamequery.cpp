/*
 * Gathers the plugins' names through one helper process without blocking the caller, unless
 * waitForNames() is used. The constructor prepares one framed request per path, start() launches
 * the helper and sends them all, and a socket notifier then drives readAnswers() and
 * takeAnswers(). Each answer, failure or timeout ends in settle(), the one place that stores a
 * name, counts down the unanswered plugins and emits the signals. An entry's position in the path
 * list is its index throughout, in the answers as well.
 */
#include "plugins/pluginnamequery.h"

#include "plugins/namehelperprocess.h"
#include "plugins/pluginlog.h"
#include "plugins/pluginwire.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <sys/wait.h>

#include <utility>

namespace
{

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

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

PluginNameQuery::PluginNameQuery(const ProgramPaths& program, const QStringList& paths,
                                 QObject* parent, Start when)
    : QObject(parent), m_helperProgram(program.pluginNameProgram),
      m_timeout(program.pluginNameTimeout)
{
    m_entries.resize(paths.size());
    m_unanswered = int(paths.size());
    m_giveUpTimer.setSingleShot(true);
    connect(&m_giveUpTimer, &QTimer::timeout, this, &PluginNameQuery::giveUpOnTheRest);
    for (int i = 0; i < paths.size(); ++i) {
        m_entries[i].path = paths.at(i);
        PluginNameRequest request;
        // The path travels as the file system's own bytes, not as a Qt text.
        request.pluginPath = QFile::encodeName(paths.at(i)).toStdString();
        m_requests += MakeFrame(EncodeRequest(request));
    }
    // If the helper cannot be started, every entry is settled inside this constructor, before a
    // caller can connect to the signals; isFinished() tells of it.
    if (when == Start::Now)
        start();
}

void PluginNameQuery::start()
{
    if (m_started)
        return;
    // Set before anything can emit, so that a slot calling start() again does not launch a second
    // helper. With no paths the query counts as finished from the outset, and finished() is not
    // emitted.
    m_started = true;
    // No plugin, no helper.
    if (m_entries.isEmpty())
        return;
    QString error;
    m_helper = NameHelperProcess::Start(m_helperProgram, &error);
    if (!m_helper) {
        giveUpOnAll(QStringLiteral("cannot start %1: %2").arg(m_helperProgram, error));
        return;
    }
    m_replies = new QSocketNotifier(m_helper->replyFd(), QSocketNotifier::Read, this);
    connect(m_replies, &QSocketNotifier::activated, this, &PluginNameQuery::readAnswers);
    // A helper that has gone is noticed at its pipe's end.
    m_helper->sendRequests(std::exchange(m_requests, QByteArray()));
    // One timer covers all plugins, and it runs from the helper's start, not from the construction
    // of the query.
    if (m_unanswered > 0)
        m_giveUpTimer.start(m_timeout);
}

PluginNameQuery::~PluginNameQuery()
{
    stopHelper();
}

void PluginNameQuery::stopHelper()
{
    // The notifier watches a descriptor obtained from the helper, so it is silenced before the
    // helper goes. Calling this again does no harm.
    if (m_replies)
        m_replies->setEnabled(false);
    // Killed and collected; the plugins' processes end with it.
    m_helper.reset();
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
    start();
    // Also covers a helper that could not be started: start() has then already given every plugin
    // its file name.
    if (isFinished())
        return true;
    // Only the helpers' ends and the time limits are handled meanwhile: no
    // window is shown yet at start-up, and none takes input while this waits.
    QEventLoop loop;
    connect(this, &PluginNameQuery::finished, &loop, &QEventLoop::quit);
    QTimer timeUp;
    timeUp.setSingleShot(true);
    connect(&timeUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Without a deadline the loop still ends, as the query's own timer settles whatever is left. A
    // deadline already past gives 0 ms, so the loop stops almost at once. Running out of time here
    // does not stop the query; later answers are still taken.
    if (!deadline.isForever())
        timeUp.start(int(deadline.remainingTime()));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return isFinished();
}

void PluginNameQuery::readAnswers()
{
    // Once all is settled the notifier is disabled and the helper may be gone, so a late
    // activation is ignored.
    if (!m_helper || !m_replies->isEnabled())
        return;
    if (!m_helper->readReplies(&m_stream)) {
        // The pipe has ended: the helper is ending or has ended.
        m_replies->setEnabled(false);
        // Whole frames received before the pipe ended still count; only the plugins left after
        // them are given up on.
        takeAnswers();
        if (!isFinished())
            helperEnded();
        return;
    }
    takeAnswers();
}

// Takes as many whole frames as the stream holds. A part of a frame stays in m_stream until more
// bytes arrive, since one read need not end at a frame's end.
void PluginNameQuery::takeAnswers()
{
    for (;;) {
        QByteArray payload;
        const FrameStatus status = TakeFrame(m_stream, &payload);
        if (status == FrameStatus::Incomplete)
            return;
        if (status == FrameStatus::Invalid) {
            // With an absurd length the start of the next frame cannot be found, so the rest of
            // the stream is useless.
            m_stream.clear();
            return giveUpOnAll(QStringLiteral("damaged reply from the name helper"));
        }
        PluginHostReply reply;
        QString error;
        if (!DecodeReply(payload, &reply, &error))
            return giveUpOnAll(QStringLiteral("damaged reply from the name helper: ") + error);
        if (const auto* refusal = std::get_if<PluginRefusal>(&reply))
            return giveUpOnAll(QStringLiteral("the name helper refused the request: ") +
                               QString::fromStdString(refusal->cause));
        const auto* answer = std::get_if<PluginNameAnswer>(&reply);
        // The index is checked before it selects an entry: with 3 plugins, 0 to 2 pass and 3 ends
        // the query, as does a reply of another kind.
        if (!answer || answer->index >= quint32(count()))
            return giveUpOnAll(QStringLiteral("the name helper sent no name"));
        const int index = int(answer->index);
        switch (answer->end) {
        case PluginNameEnd::Answered:
            // A plugin that imports gets a filter even if its text is empty; no filter at all is
            // what makes imports() false.
            if (answer->reply.status == PluginCallStatus::Done)
                settle(index, QString::fromStdString(answer->reply.name),
                       answer->reply.imports ? std::optional<QString>(QString::fromStdString(
                                                   answer->reply.importFilter))
                                             : std::nullopt);
            else
                giveUp(index, callFailure(answer->reply.status,
                                          QString::fromStdString(answer->reply.detail)));
            break;
        case PluginNameEnd::Crashed:
            giveUp(index, QStringLiteral("the plugin crashed in ExportName"));
            break;
        case PluginNameEnd::Exited:
            giveUp(index, QStringLiteral("the name helper ended with code %1 without an answer")
                              .arg(answer->code));
            break;
        }
    }
}

void PluginNameQuery::helperEnded()
{
    // A plugin's crash ends only its own process; the helper itself ending
    // early leaves the rest without an answer.
    int status = 0;
    // The status is a wait status, whose exit code has meaning only after a normal exit, so an end
    // by signal is ruled out first.
    if (!m_helper->waitForEnd(&status))
        giveUpOnAll(QStringLiteral("the name helper ended without an answer"));
    else if (WIFSIGNALED(status))
        giveUpOnAll(QStringLiteral("the name helper crashed"));
    else
        giveUpOnAll(QStringLiteral("the name helper ended with code %1 without an answer")
                        .arg(WEXITSTATUS(status)));
}

// Plugins that have answered keep their names, because giveUp() skips them.
void PluginNameQuery::giveUpOnAll(const QString& cause)
{
    for (int i = 0; i < count(); ++i)
        giveUp(i, cause);
}

void PluginNameQuery::settle(int index, const QString& name, std::optional<QString> importFilter)
{
    Entry& entry = m_entries[index];
    // The first outcome stands. A repeated answer or a late failure changes nothing, so each entry
    // is counted down once and finished() comes once.
    if (entry.name)
        return;
    // Name, filter and count are updated before the signal, so that a slot sees the new state.
    entry.name = name;
    entry.importFilter = std::move(importFilter);
    --m_unanswered;
    emit nameAnswered(index);
    if (m_unanswered == 0) {
        m_giveUpTimer.stop();
        // The plugins that are still running (a hanging one, or one that left
        // a thread behind) end with the helper.
        if (m_helper) {
            if (m_replies)
                m_replies->setEnabled(false);
            m_helper->kill();
            // Collected once the event loop runs again, off the way to the
            // window showing.
            QTimer::singleShot(0, this, &PluginNameQuery::stopHelper);
        }
        emit finished();
    }
}

void PluginNameQuery::giveUp(int index, const QString& cause)
{
    // Checked ahead of the log line, so that no warning appears for a plugin that has its name.
    if (isAnswered(index))
        return;
    qCWarning(lcPlugins).noquote()
        << "Plugin" << m_entries.at(index).path << "is listed under its file name:" << cause;
    // No filter is passed, so a plugin given up on does not count as one that imports.
    settle(index, fileNameOf(m_entries.at(index).path));
}

// Giving up on the last silent plugin brings the count to 0, and settle() then kills the helper
// along with the plugins that still hang.
void PluginNameQuery::giveUpOnTheRest()
{
    for (int i = 0; i < count(); ++i)
        if (!isAnswered(i))
            giveUp(i, QStringLiteral("no name within %1 ms").arg(m_timeout));
}
