#include "program/programpaths.h"

#include "program/installlayout.h"
#include "program/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

QString vorkelFolderIn(QStandardPaths::StandardLocation location)
{
    return AddTrailingDelimiter(QDir::toNativeSeparators(
        QStandardPaths::writableLocation(location) + QStringLiteral("/vorkel")));
}

} // namespace

bool IsInstalledProgramFolder(const QString& programFolder)
{
    // The command link beside the other commands leads to the editor in this
    // very folder; a build, a copy in the user's folders or a program folder
    // that merely bears the same name has no such link.
    const QDir folder(programFolder);
    const QString link = QDir::cleanPath(folder.filePath(
        QStringLiteral(VORKEL_INSTALL_BIN_FROM_PROGRAM) + QStringLiteral("/vorkel")));
    const QString editor = QFileInfo(folder.filePath(QStringLiteral("vorkel"))).canonicalFilePath();
    return QFileInfo(link).isSymLink() && !editor.isEmpty() &&
           QFileInfo(link).canonicalFilePath() == editor;
}

void ProgramPaths::useHelpersIn(const QString& folder)
{
    const QString beside = AddTrailingDelimiter(QDir::toNativeSeparators(folder));
    pluginHostProgram = beside + QStringLiteral("vorkel-plugin-host");
    pluginNameProgram = beside + QStringLiteral("vorkel-plugin-name");
}

QStringList ProgramPaths::searchFolders(const QString& subfolder) const
{
    QStringList folders{programFolder + subfolder + QDir::separator()};
    if (!programFolderWritable)
        folders << userDataFolder + subfolder + QDir::separator();
    return folders;
}

QString ProgramPaths::findInSearchFolders(const QString& subfolder, const QString& fileName) const
{
    const QStringList folders = searchFolders(subfolder);
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + fileName))
            return folder + fileName;
    }
    return folders.first() + fileName;
}

QString ProgramPaths::documentsFolder() const
{
    if (programFolderWritable)
        return programFolder;
    return AddTrailingDelimiter(QDir::toNativeSeparators(QDir::homePath()));
}

ProgramPaths ProgramPathsIn(const QString& programFolder)
{
    ProgramPaths paths;
    paths.programFolder = AddTrailingDelimiter(QDir::toNativeSeparators(programFolder));
    // A folder that does not exist is no installed one: writing there fails
    // with its own message rather than going elsewhere. An installed folder
    // belongs to its package also when the user (root) may write to it: a
    // settings file there would become every user's defaults.
    const QFileInfo folder(paths.programFolder);
    paths.programFolderWritable =
        !folder.isDir() || (folder.isWritable() && !IsInstalledProgramFolder(programFolder));
    // The generic location, not AppConfigLocation: the application's name is
    // its title with the version, and the folder should not change with it.
    paths.userConfigFolder = vorkelFolderIn(QStandardPaths::GenericConfigLocation);
    paths.userDataFolder = vorkelFolderIn(QStandardPaths::GenericDataLocation);
    paths.useHelpersIn(ProgramFolder());
    return paths;
}

ProgramPaths RunningProgramPaths()
{
    return ProgramPathsIn(ProgramFolder());
}

QString UserRecoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return AddTrailingDelimiter(QDir::toNativeSeparators(state + QStringLiteral("/vorkel")));
}
