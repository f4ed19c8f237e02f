// What a folder holds, hidden entries included, sorted by name: for tests that
// check an export wrote exactly its own file and nothing beside it.
#pragma once

#include <QDir>
#include <QStringList>

inline QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
