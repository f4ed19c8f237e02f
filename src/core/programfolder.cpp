/*
 * Resolves the program's folder, a test override taking precedence over the executable's own, and
 * makes either end in the native delimiter.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace
{
QString& testFolder()
{
    // Built on first use, so it is ready whatever the order of static initialization.
    static QString folder;
    return folder;
}
} // namespace

QString AddTrailingDelimiter(const QString& path)
{
    const QChar delimiter = QDir::separator();
    if (!path.isEmpty() && path.back() == delimiter)
        return path;
    return path + delimiter;
}

QString ProgramFolder()
{
    if (!testFolder().isEmpty())
        return AddTrailingDelimiter(testFolder());
    return AddTrailingDelimiter(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

void SetProgramFolderForTesting(const QString& folder)
{
    testFolder() = folder;
}
