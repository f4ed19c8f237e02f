// Small file helpers shared by the tests: read a whole file, write a whole file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The whole content of the file at `path`; empty when it cannot be opened.
inline QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Replaces the file at `path` with `bytes` (creates it; no folders are made).
// False when the file cannot be opened or not all bytes were written.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes `bytes` to the file `name` in `dir`; its path, or empty on failure.
inline QString WriteFileIn(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QString path = dir.filePath(name);
    if (!WriteFileBytes(path, bytes))
        return {};
    return path;
}
