#include "program/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString AddTrailingDelimiter(const QString& path)
{
    const QChar delimiter = QDir::separator();
    if (!path.isEmpty() && path.back() == delimiter)
        return path;
    return path + delimiter;
}

QString ProgramFolder()
{
    // The plugins' name helper starts before the application object exists,
    // which alone knows the program's folder: it is taken from the running
    // executable then, as the application object does.
    const QString folder =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    return AddTrailingDelimiter(QDir::toNativeSeparators(folder));
}
