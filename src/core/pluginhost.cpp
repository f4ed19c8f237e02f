#include "pluginhost.h"

#include "model.h"
#include "programfolder.h"
#include "programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace
{

QString& hostProgramOverride()
{
    static QString path;
    return path;
}

// Generous: loading a library with many dependencies takes a while, and a
// plugin that is merely slow should keep its name.
constexpr int kDefaultNameTimeout = 5000;

int& nameTimeout()
{
    static int milliseconds = kDefaultNameTimeout;
    return milliseconds;
}

const QString kExtension = QStringLiteral(".xpl");

} // namespace

QString PluginsFolder()
{
    return ProgramFolder() + QStringLiteral("plugins") + QDir::separator();
}

QStringList ListPluginBaseNames(const QString& folder)
{
    QStringList baseNames;
    // Without QDir::Hidden and QDir::System, hidden entries and device files,
    // sockets and pipes are left out; folders stay in.
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : entries) {
        if (name.endsWith(kExtension, Qt::CaseSensitive))
            baseNames << name.chopped(kExtension.size());
    }
    return baseNames;
}

QStringList ListInstalledPluginBaseNames()
{
    QStringList baseNames;
    QSet<QString> seen;
    for (const QString& folder : SearchFolders(QStringLiteral("plugins"))) {
        for (const QString& name : ListPluginBaseNames(folder)) {
            if (!seen.contains(name)) {
                seen.insert(name);
                baseNames << name;
            }
        }
    }
    return baseNames;
}

QString PluginPath(const QString& baseName)
{
    return FindInSearchFolders(QStringLiteral("plugins"), baseName + kExtension);
}

QString PluginHostProgram()
{
    if (!hostProgramOverride().isEmpty())
        return hostProgramOverride();
    // The name helper starts before the application object exists, which
    // alone knows the program's folder: it is taken from the running
    // executable then, as the application object does.
    const QString folder =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    return AddTrailingDelimiter(folder) + QStringLiteral("vorkel-plugin-host");
}

void SetPluginHostProgramForTesting(const QString& path)
{
    hostProgramOverride() = path;
}

QString PluginNameProgram()
{
    return AddTrailingDelimiter(QFileInfo(PluginHostProgram()).path()) +
           QStringLiteral("vorkel-plugin-name");
}

int PluginNameTimeout()
{
    return nameTimeout();
}

void SetPluginNameTimeoutForTesting(int milliseconds)
{
    nameTimeout() = milliseconds > 0 ? milliseconds : kDefaultNameTimeout;
}

QString GetPluginName(const QString& path)
{
    return GetPluginNames({path}).value(0);
}

QStringList GetPluginNames(const QStringList& paths)
{
    PluginNameQuery query(paths);
    query.waitForNames(QDeadlineTimer::Forever);
    return query.names();
}

QList<PluginQuestionData> PluginQuestionsOf(const TQuestList& quests)
{
    QList<PluginQuestionData> copy;
    copy.reserve(quests.count());
    for (const auto& quest : quests.quests()) {
        PluginQuestionData q;
        q.text = quest->Text;
        q.answers.reserve(quest->answerCount());
        for (const auto& answer : quest->Answers)
            q.answers << PluginAnswerData{answer->Text, answer->IsRight};
        copy << q;
    }
    return copy;
}
