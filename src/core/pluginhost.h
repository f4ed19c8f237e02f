// The editor's side of the export plugins: finding them, naming them, and
// running the helper process vorkel-plugin-host that makes every plugin call.
//
// A plugin is never loaded into the editor itself: a plugin that crashes,
// aborts or corrupts memory must not take the user's unsaved test with it.
#pragma once

#include "pluginwire.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// The plugins folder inside the program folder, ending in the path delimiter.
QString PluginsFolder();

// The base names of the plugins in folder, in the order the folder lists them:
// entries (files or folders) whose name ends in ".xpl" exactly, hidden and
// system entries left out. "a.xpl.xpl" has the base name "a.xpl".
QStringList ListPluginBaseNames(const QString& folder);

// The path of the plugin with this base name: always the plugins folder.
QString PluginPath(const QString& baseName);

// The helper executable: beside the running program unless a test set another.
QString PluginHostProgram();
void SetPluginHostProgramForTesting(const QString& path);

// How long one ExportName may take before its plugin is given up on.
void SetPluginNameTimeoutForTesting(int milliseconds);

// The display name of the plugin at path: what its ExportName gives (an empty
// text for a null name), or its file name when the library does not load, has
// no ExportName, or fails or hangs in it.
QString GetPluginName(const QString& path);

// GetPluginName of every path, asked in one helper run. Only when that run
// fails does every plugin it did not answer for get a run of its own; the one
// it was calling when it failed gets its file name at once.
QStringList GetPluginNames(const QStringList& paths);

class TQuestList;

// The questions of the test as the plugins receive them: a plain copy, in order.
QList<PluginQuestionData> PluginQuestionsOf(const TQuestList& quests);

// One run of the helper process: sends it a request and reports its replies.
class PluginHostRun : public QObject
{
    Q_OBJECT
public:
    explicit PluginHostRun(QObject* parent = nullptr);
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
    // garbled reply, cancel); empty when it ended normally.
    QString failure() const { return m_failure; }

signals:
    void replyReceived(const PluginHostReply& reply);
    void finished();

private:
    void readReplies();
    void processFinished(int exitCode, QProcess::ExitStatus status);

    QProcess m_process;
    QByteArray m_buffer;
    QString m_failure;
    bool m_cancelled = false;
    bool m_garbled = false;
};
