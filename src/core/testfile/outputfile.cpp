/*
 * Saves the content a writer callback produces, either through a temporary file that takes the
 * target's place on commit or by overwriting the target in place. SaveFileContent looks at the
 * path first and prefers the temporary file; extra hard links, a temporary file that cannot be
 * opened, or an owner or mode that cannot be carried over send an existing file to InPlaceFile.
 * Both routes receive the bytes through a ContentSink and compare them with the process's file
 * size limit before writing them.
 */
#include "testfile/outputfile.h"

#include "testfile/filekind.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
}

// The session's limit on the size of a file this process writes; -1 when
// there is none. Writing past it would end the program with SIGXFSZ.
qint64 fileSizeLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return qint64(limit.rlim_cur);
}

QString overLimit(qint64 limit)
{
    return QStringLiteral("%1 (the limit on file sizes is %2 bytes)")
        .arg(systemReason(EFBIG))
        .arg(limit);
}

// Gives the new file the old one's owner, group and permissions; false when
// the user may not give them.
bool keepOwnerAndMode(int fd, const struct stat& old)
{
    struct stat now {
    };
    if (::fstat(fd, &now) != 0)
        return false;
    // Ownership is changed only when it differs, so a file that already matches needs no right to
    // change owners.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner, which may clear the set-user and set-group bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// One overwrite of an existing file. The descriptor is a member so that the destructor closes it
// on every early return.
class InPlaceFile
{
public:
    ~InPlaceFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Writes what write gives over the file at target; messages name path.
    bool save(const QString& path, const QString& target, const ContentWriter& write,
              QString* error)
    {
        qint64 size = 0;
        // A first pass that only counts, since the size must be known before the limit check and
        // the reservation below.
        if (!write([&size](QByteArrayView bytes) {
                size += bytes.size();
                return true;
            }))
            return false;
        // Without O_TRUNC the old content survives the checks that follow, and without O_CREAT a
        // target that has vanished is an error. O_NONBLOCK keeps a pipe put in its place from
        // blocking the open.
        m_fd = ::open(QFile::encodeName(target).constData(),
                      O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat st {
        };
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
            *error = failure(path, systemReason(errno));
            return false;
        }
        // The path may have been replaced since it was looked at.
        if (!S_ISREG(st.st_mode)) {
            *error = failure(path, NotAFileReason(st.st_mode));
            return false;
        }
        if (const qint64 limit = fileSizeLimit(); limit >= 0 && size > limit) {
            *error = failure(path, overLimit(limit));
            return false;
        }
        // posix_fallocate rejects a length of zero, and returns its error instead of setting
        // errno. It can lengthen the file but never shortens it.
        if (size > 0) {
            int reserved;
            do
                reserved = ::posix_fallocate(m_fd, 0, off_t(size));
            while (reserved == EINTR);
            if (reserved != 0) {
                *error = failure(path, systemReason(reserved));
                return false;
            }
        }
        // From here on the old content is overwritten.
        off_t offset = 0;
        // done counts within one block, offset across the whole file: if 3 of 10 bytes are
        // written, the next turn writes the other 7, 3 bytes further on.
        const ContentSink sink = [this, &offset](QByteArrayView bytes) {
            qsizetype done = 0;
            while (done < bytes.size()) {
                const ssize_t n =
                    ::pwrite(m_fd, bytes.data() + done, size_t(bytes.size() - done), offset);
                if (n < 0 && errno == EINTR)
                    continue;
                // A write of zero bytes sets no errno, so EIO stands in; retrying it could loop
                // forever.
                if (n <= 0) {
                    m_errno = n < 0 ? errno : EIO;
                    return false;
                }
                done += n;
                offset += n;
            }
            return true;
        };
        if (!write(sink)) {
            // Zero means the writer failed by itself, and *error stays as it was.
            if (m_errno != 0)
                *error = failure(path, systemReason(m_errno));
            return false;
        }
        // Cuts off what remains of a longer old file: 40 bytes written over 100 leave 40.
        if (::ftruncate(m_fd, offset) != 0 || ::fdatasync(m_fd) != 0) {
            *error = failure(path, systemReason(errno));
            return false;
        }
        const int fd = m_fd;
        // Cleared before closing, so the destructor cannot close the same descriptor again, even
        // when close fails.
        m_fd = -1;
        if (::close(fd) != 0) {
            *error = failure(path, systemReason(errno));
            return false;
        }
        return true;
    }

private:
    int m_fd = -1;
    int m_errno = 0;
};

bool saveInPlace(const QString& path, const QString& target, const ContentWriter& write,
                 QString* error)
{
    InPlaceFile file;
    return file.save(path, target, write, error);
}

} // namespace

bool SaveFileContent(const QString& path, const ContentWriter& write, QString* error)
{
    struct stat old {
    };
    const bool exists = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    // Only ENOENT means a new file; after any other error it is unknown what stands at the path.
    if (!exists && errno != ENOENT) {
        *error = failure(path, systemReason(errno));
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        *error = failure(path, NotAFileReason(old.st_mode));
        return false;
    }
    // Through every link to the file itself, which is what gets replaced.
    const QString target = exists ? QFileInfo(path).canonicalFilePath() : path;
    if (exists && old.st_nlink > 1)
        return saveInPlace(path, target, write, error);

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (exists)
            return saveInPlace(path, target, write, error);
        *error = failure(path, file.errorString());
        return false;
    }
    // Done before write is called, so falling back to the in-place route loses no content.
    if (exists && !keepOwnerAndMode(int(file.handle()), old)) {
        file.cancelWriting();
        return saveInPlace(path, target, write, error);
    }
    const qint64 limit = fileSizeLimit();
    qint64 written = 0;
    bool tooLarge = false;
    // A short write is retried, so that a refused one says why.
    const ContentSink sink = [&](QByteArrayView bytes) {
        // With a limit of 1000 and 900 written, a block of 100 passes and one of 101 is refused
        // whole.
        if (limit >= 0 && written + bytes.size() > limit) {
            tooLarge = true;
            return false;
        }
        qsizetype done = 0;
        while (done < bytes.size()) {
            const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return false;
            done += qsizetype(n);
        }
        written += done;
        return true;
    };
    if (write(sink) && file.commit())
        return true;
    // Both values are read before cancelWriting(), which sets an error of its own and would hide
    // the real reason, or make a failure of the writer look like one of the file.
    const QString reason = tooLarge ? overLimit(limit) : file.errorString();
    const bool fileFailed = tooLarge || file.error() != QFileDevice::NoError;
    file.cancelWriting();
    if (fileFailed)
        *error = failure(path, reason);
    return false;
}
