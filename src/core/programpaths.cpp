#include "programpaths.h"

#include "programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

std::optional<bool>& writableOverride()
{
    static std::optional<bool> writable;
    return writable;
}

QString vorkelFolderIn(QStandardPaths::StandardLocation location)
{
    return AddTrailingDelimiter(QDir::toNativeSeparators(
        QStandardPaths::writableLocation(location) + QStringLiteral("/vorkel")));
}

} // namespace

bool ProgramFolderWritable()
{
    if (writableOverride())
        return *writableOverride();
    // A folder that does not exist is no installed one: writing there fails
    // with its own message rather than going elsewhere.
    const QFileInfo folder(ProgramFolder());
    return !folder.isDir() || folder.isWritable();
}

void SetProgramFolderWritableForTesting(std::optional<bool> writable)
{
    writableOverride() = writable;
}

QString UserConfigFolder()
{
    // The generic location, not AppConfigLocation: the application's name is
    // its title with the version, and the folder should not change with it.
    return vorkelFolderIn(QStandardPaths::GenericConfigLocation);
}

QString UserDataFolder()
{
    return vorkelFolderIn(QStandardPaths::GenericDataLocation);
}

QStringList SearchFolders(const QString& subfolder)
{
    QStringList folders{ProgramFolder() + subfolder + QDir::separator()};
    if (!ProgramFolderWritable())
        folders << UserDataFolder() + subfolder + QDir::separator();
    return folders;
}

QString FindInSearchFolders(const QString& subfolder, const QString& fileName)
{
    const QStringList folders = SearchFolders(subfolder);
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + fileName))
            return folder + fileName;
    }
    return folders.first() + fileName;
}
