// The entries of a folder in a fixed order, the same on every machine: by
// name without regard to letter case (compared in capitals), names that differ
// only in case by their bytes. A file system's own order is its internal one
// (ext4 hashes names) and differs from machine to machine, so menus filled
// from a listing would too.
#pragma once

#include <QString>
#include <QStringList>

// The files and sub-folders of folder, hidden entries, devices, sockets and
// pipes left out, in the order above.
QStringList FolderEntriesByName(const QString& folder);

// The order above: true when a comes before b.
bool EntryNameBefore(const QString& a, const QString& b);
