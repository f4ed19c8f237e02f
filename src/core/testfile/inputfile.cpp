/*
 * Reads a regular file whole, up to a size limit, and words each failure as a sentence naming the
 * path. ReadInputFile opens an InputFile, which keeps the path, the limit and the descriptor, then
 * reads until a read returns 0 at the end of the file. The destructor closes the descriptor on
 * every way out.
 */
#include "testfile/inputfile.h"

#include "testfile/filekind.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString tooLarge(qint64 maxSize)
{
    return QStringLiteral("it is larger than %1, the most a test file may hold")
        .arg(QLocale::c().formattedDataSize(maxSize, 0, QLocale::DataSizeTraditionalFormat));
}

} // namespace

InputFile::~InputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InputFile::failure(const QString& reason) const
{
    return QStringLiteral("Cannot read \"%1\": %2.").arg(m_path, reason);
}

bool InputFile::open(const QString& path, qint64 maxSize, QString* error)
{
    m_path = path;
    m_maxSize = maxSize;
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening some devices has effects of its own.
    struct stat st {
    };
    if (::stat(name.constData(), &st) != 0) {
        *error = failure(systemReason(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = failure(NotAFileReason(st.st_mode));
        return false;
    }
    // Without blocking, in case the path was replaced by a pipe meanwhile.
    m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0) {
        *error = failure(systemReason(errno));
        return false;
    }
    // Asked again of the descriptor, which stays with what was opened, while the path may have
    // come to name something else since the first look.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = failure(NotAFileReason(st.st_mode));
        return false;
    }
    if (st.st_size > maxSize) {
        *error = failure(tooLarge(maxSize));
        return false;
    }
    m_size = qint64(st.st_size);
    return true;
}

qint64 InputFile::read(char* buffer, qint64 size, QString* error)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size_t(size));
        // A signal interrupted the call before any byte arrived, so asking again loses nothing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = failure(systemReason(errno));
            return -1;
        }
        m_read += n;
        // The file can grow after open measured it, so the bytes that really arrive are counted as
        // well. A total equal to the limit still passes.
        if (m_read > m_maxSize) {
            *error = failure(tooLarge(m_maxSize));
            return -1;
        }
        return qint64(n);
    }
}

bool ReadInputFile(const QString& path, qint64 maxSize, QByteArray* data, QString* error)
{
    InputFile file;
    if (!file.open(path, maxSize, error))
        return false;
    data->clear();
    constexpr qint64 kBlock = 1 << 20;
    for (;;) {
        const qsizetype used = data->size();
        data->resize(used + kBlock);
        const qint64 n = file.read(data->data() + used, kBlock, error);
        if (n < 0)
            return false;
        // Cuts the block back to the bytes delivered, so a short read leaves no filler: 100 bytes
        // read into an empty array leave a size of 100, and the next block starts there.
        data->resize(used + n);
        if (n == 0)
            return true;
    }
}
