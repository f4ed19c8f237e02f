/*
 * Replaces a file by way of a side file: create, write, take over the old mode, sync, close,
 * rename. One flag carries success along, so a failed step skips the later ones except close, and
 * the side file is then removed.
 */
#include "wholefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// "/a.html" gives "/" and a bare "a.html" gives "."; staying in the target's folder matters
// because rename cannot cross file systems.
std::string folderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens a side file that did not exist before; its name is short whatever
// the target's is.
int openSideFile(const std::string& folder, std::string* sidePath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *sidePath = folder + "/.vorkel-" + std::to_string(::getpid()) + "-" +
                    std::to_string(attempt) + ".part";
        // O_EXCL refuses an existing name, and only that error leads to the next number.
        const int fd = ::open(sidePath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const std::string& content)
{
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= size_t(n);
    }
    return true;
}

} // namespace

bool WriteWholeFile(const std::string& path, const std::string& content, std::string* error)
{
    std::string side;
    const int fd = openSideFile(folderOf(path), &side);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    struct stat old {
    };
    bool ok = writeAll(fd, content);
    // Without an old file, stat fails and the mode from open stands.
    if (ok && ::stat(path.c_str(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // On disk before it takes the old file's place.
    if (ok)
        ok = ::fsync(fd) == 0;
    // Saved now because close and unlink may overwrite errno.
    int cause = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        cause = errno;
    }
    if (ok && ::rename(side.c_str(), path.c_str()) != 0) {
        ok = false;
        cause = errno;
    }
    if (!ok) {
        ::unlink(side.c_str());
        *error = std::strerror(cause);
    }
    return ok;
}
