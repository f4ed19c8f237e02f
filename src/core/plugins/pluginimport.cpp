/*
 * Runs one import as a blocking call. The request goes to a helper process, and a nested event
 * loop turns until that helper has finished or the time limit has cancelled it. The signal
 * handlers only note the reply and the timeout in local variables; the outcome is judged after the
 * loop, in a fixed order: timeout, helper failure or missing reply, call status, the plugin's own
 * refusal, success.
 */
#include "plugins/pluginimport.h"

#include "plugins/pluginhostrun.h"
#include "plugins/pluginlog.h"
#include "test/linebreaks.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <optional>

namespace
{

// Only a library that did not load uses the detail. Done gives an empty text, and the caller asks
// only for other statuses.
QString callFailure(PluginCallStatus status, const QString& detail)
{
    switch (status) {
    case PluginCallStatus::Done:
        break;
    case PluginCallStatus::NotLoaded:
        return detail.isEmpty() ? QStringLiteral("the plugin library did not load")
                                : QStringLiteral("the plugin library did not load: ") + detail;
    case PluginCallStatus::NoExport:
        return QStringLiteral("the plugin has no ImportTest");
    case PluginCallStatus::Exception:
        return QStringLiteral("the plugin raised an exception");
    }
    return {};
}

// Title, questions and notes stay empty in such a result.
PluginImportResult failed(PluginImportResult::End end, const QString& cause)
{
    PluginImportResult result;
    result.end = end;
    result.error = cause;
    return result;
}

} // namespace

PluginImportResult ImportWithPlugin(const ProgramPaths& program, const QString& pluginPath,
                                    const QString& filePath)
{
    PluginImportRequest request;
    request.pluginPath = pluginPath;
    // The helper may resolve a relative path against another working directory, so it gets an
    // absolute one.
    request.filePath = QFileInfo(filePath).absoluteFilePath();

    PluginHostRun run(program);
    std::optional<PluginImportReply> reply;
    QEventLoop loop;
    QObject::connect(&run, &PluginHostRun::replyReceived, &loop,
                     [&](const PluginHostReply& message) {
                         // Replies of other kinds are passed over; a second import reply would
                         // replace the first.
                         if (const auto* import = std::get_if<PluginImportReply>(&message))
                             reply = *import;
                     });
    QObject::connect(&run, &PluginHostRun::finished, &loop, &QEventLoop::quit);
    QTimer timeUp;
    timeUp.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timeUp, &QTimer::timeout, &loop, [&] {
        // Set before the cancel, so that the code after the loop can tell a timeout from other
        // abnormal ends.
        timedOut = true;
        run.cancel();
    });
    QString error;
    if (!run.start(request, &error))
        return failed(PluginImportResult::End::Failed, error);
    timeUp.start(program.pluginImportTimeout);
    // A helper that has already ended has emitted finished(), and quitting a loop that is not yet
    // running has no effect; entering it then would wait for a signal that is past.
    if (run.isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const QString plugin = QFileInfo(pluginPath).fileName();
    // Comes before the failure check, because a cancelled run also reports a failure and the time
    // limit is the more useful cause.
    if (timedOut) {
        // The limit is in ms; dividing by 1000.0 keeps fractions, so 1500 reads as 1.5 s.
        const QString cause = QStringLiteral("the plugin %1 did not finish within %2 s")
                                  .arg(plugin)
                                  .arg(program.pluginImportTimeout / 1000.0);
        qCWarning(lcPlugins).noquote() << "Import of" << filePath << "given up:" << cause;
        return failed(PluginImportResult::End::Failed, cause);
    }
    // A reply alone is not enough: if the helper then ended abnormally, its test is dropped.
    if (!reply || !run.failure().isEmpty()) {
        const QString cause =
            QStringLiteral("the plugin %1 gave no test: %2")
                .arg(plugin, run.failure().isEmpty() ? QStringLiteral("no reply") : run.failure());
        qCWarning(lcPlugins).noquote() << "Import of" << filePath << "failed:" << cause;
        return failed(PluginImportResult::End::Failed, cause);
    }
    if (reply->status != PluginCallStatus::Done) {
        const QString cause =
            plugin + QStringLiteral(": ") + callFailure(reply->status, reply->detail);
        qCWarning(lcPlugins).noquote() << "Import of" << filePath << "failed:" << cause;
        return failed(PluginImportResult::End::Failed, cause);
    }
    // The call itself went well, so the plugin's message is passed on as it is and no warning is
    // logged.
    if (!reply->imported)
        return failed(PluginImportResult::End::Refused, reply->failure);

    PluginImportResult result;
    result.end = PluginImportResult::End::Imported;
    // A reference into the local reply, so that the questions and notes can be moved out of it.
    PluginImportedTest& test = reply->test;
    result.title =
        test.hasTitle ? WithCrLfLineBreaks(test.title) : QFileInfo(filePath).completeBaseName();
    // The questions as the editor holds them: line breaks as CR LF, however
    // the plugin wrote them.
    result.quests = std::move(test.questions);
    ForEachText(result.quests, [](QString& text) { text = WithCrLfLineBreaks(text); });
    result.notes = std::move(test.notes);
    return result;
}
