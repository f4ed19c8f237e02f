#include "exportfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vkp
{

namespace
{

bool fail(std::string* error, int err)
{
    *error = std::strerror(err);
    return false;
}

bool writeAll(int fd, const std::string& content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

} // namespace

void Tell(const VorkelHostServices* host, const std::string& text)
{
    host->show_message(host->context, text.c_str());
}

bool HasQuestions(const VorkelTest& test)
{
    if (test.question_count > 0)
        return true;
    Tell(test.host, "The test has no questions: nothing to export.");
    return false;
}

bool WriteWholeFile(const std::string& path, const std::string& content, std::string* error)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string side = folder + (slash == std::string::npos ? "/" : "") + ".vorkel-XXXXXX";
    const int fd = ::mkstemp(side.data());
    if (fd < 0) {
        const int sideError = errno;
        // Where the file itself cannot be written, that is the cause (a
        // read-only file says "Permission denied")...
        if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT)
            return fail(error, errno);
        // ...else the folder takes no new file, which a bare reason would not
        // say (in /proc the system answers "No such file or directory" for a
        // file that exists).
        struct stat dir {
        };
        if (::stat(folder.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode)) {
            *error = "cannot make a file in " + folder + ": " + std::strerror(sideError);
            return false;
        }
        return fail(error, sideError);
    }
    // mkstemp makes the file private; a replaced file keeps its permissions,
    // a new one gets the usual ones.
    mode_t mode = 0;
    struct stat old {
    };
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(side.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(side.c_str());
        return fail(error, err);
    }
    return true;
}

bool ExportToFile(const VorkelHostServices* host, const char* filter, const char* defaultExtension,
                  const std::string& content)
{
    const char* chosen = host->ask_export_file_name(host->context, filter, defaultExtension);
    if (!chosen)
        return false;
    const std::string path = chosen; // the host's copy lasts only until its next call
    std::string error;
    if (!WriteWholeFile(path, content, &error)) {
        Tell(host, "Cannot write " + path + ":\n" + error);
        return false;
    }
    return true;
}

} // namespace vkp
