#include "program/folderlisting.h"

#include <QDir>
#include <QFile>

#include <algorithm>

bool EntryNameBefore(const QString& a, const QString& b)
{
    const int byCase = a.toUpper().compare(b.toUpper());
    if (byCase != 0)
        return byCase < 0;
    return QFile::encodeName(a) < QFile::encodeName(b);
}

QStringList FolderEntriesByName(const QString& folder)
{
    // Without QDir::Hidden and QDir::System, hidden entries and device files,
    // sockets and pipes are left out; folders stay in.
    QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(entries.begin(), entries.end(), EntryNameBefore);
    return entries;
}
