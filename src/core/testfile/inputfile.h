// Opening a file the user chose to read: only a regular file (after following
// links) of a size the program can hold in memory. A named pipe would block
// the program, and a device such as /dev/zero would never end.
#pragma once

#include <QByteArray>
#include <QString>

// The largest test file the program reads: 1 GiB. A test of 32,000 questions
// with four answers each is about 21 MB, and the test read from a file takes
// up to about twice the file's size in memory.
constexpr qint64 kMaxTestFileSize = qint64(1) << 30;

class InputFile
{
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens path for reading. Fails, saying why, when the file is missing or
    // not readable, is not a regular file, or holds more than maxSize bytes.
    bool open(const QString& path, qint64 maxSize, QString* error);
    // Reads up to size bytes into buffer: the number read, 0 at the end, or -1
    // on failure (error says why, also for a file that grew past maxSize).
    qint64 read(char* buffer, qint64 size, QString* error);
    // The file's size when it was opened.
    qint64 size() const { return m_size; }

private:
    QString failure(const QString& reason) const;

    int m_fd = -1;
    QString m_path;
    qint64 m_maxSize = 0;
    qint64 m_read = 0;
    qint64 m_size = 0;
};

// Reads the whole file at path, on the same terms as InputFile.
bool ReadInputFile(const QString& path, qint64 maxSize, QByteArray* data, QString* error);
