// Reaching a file named by the bytes given on the command line.
//
// Qt spells file names in UTF-8, so a name that is not valid UTF-8 (made on a
// system with another locale) has no QString that opens it. Such a file is
// opened by its bytes and reached through its descriptor's /proc entry.
#pragma once

#include <QByteArray>
#include <QString>

class FileByBytes
{
public:
    explicit FileByBytes(const QByteArray& name);
    ~FileByBytes();
    FileByBytes(const FileByBytes&) = delete;
    FileByBytes& operator=(const FileByBytes&) = delete;

    // The path under which Qt's file classes reach the file; empty when it
    // could not be opened, and then error() says why.
    QString path() const { return m_path; }
    QString error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_path;
    QString m_error;
};
