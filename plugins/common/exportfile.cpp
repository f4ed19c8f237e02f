#include "exportfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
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

// The file a path names once its symbolic links are followed, so that a
// link chosen as the output keeps pointing where it did and the file it
// points to gets the content. A link to nothing yet names the file to make.
bool followLinks(const std::string& path, std::string* target, std::string* error)
{
    std::string current = path;
    // As many links as the kernel follows itself before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {
        };
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = current;
            return true;
        }
        std::string link(std::size_t(st.st_size > 0 ? st.st_size : 4096), '\0');
        for (;;) {
            const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
            if (n < 0)
                return fail(error, errno);
            if (std::size_t(n) < link.size()) {
                link.resize(std::size_t(n));
                break;
            }
            link.resize(link.size() * 2);
        }
        const std::size_t slash = current.rfind('/');
        if ((!link.empty() && link.front() == '/') || slash == std::string::npos)
            current = link;
        else
            current = current.substr(0, slash + 1) + link;
    }
    return fail(error, ELOOP);
}

// A new file with a name of its own in folder, made with the permissions of
// a new file (0666 less the umask, which the kernel applies): the umask is
// never changed, not even for a moment, as other threads may be making files.
int createSideFile(const std::string& folder, std::string* side)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + ".vorkel-";
        for (int i = 0; i < 6; ++i)
            name += letters[entropy() % (sizeof letters - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *side = name;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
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
    std::string target;
    if (!followLinks(path, &target, error))
        return false;
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    std::string side;
    const int fd = createSideFile(slash == std::string::npos ? "./" : folder, &side);
    if (fd < 0) {
        const int sideError = errno;
        // Where the file itself cannot be written, that is the cause (a
        // read-only file says "Permission denied")...
        if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT)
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
    // The side file was made with the permissions the umask (and the folder's
    // default ACL) give a new file; a replaced file keeps its own.
    struct stat old {
    };
    bool ok = true;
    if (::stat(target.c_str(), &old) == 0)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, content) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(side.c_str(), target.c_str()) != 0) {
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
