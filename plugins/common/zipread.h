// Reading a content package (a zip) in memory with libzip, within limits that
// keep a zip bomb out (entries, total size, compression ratio), and with no
// entry name or reference that points outside the package.
#pragma once

#include "importtest.h"

#include <zip.h>

#include <map>
#include <memory>
#include <string>

namespace vkp
{

// Limits of a package.
constexpr unsigned long long kPackageMaxEntries = 200000;
constexpr unsigned long long kPackageMaxUnpacked = 2ull * VORKEL_IMPORT_MAX_TOTAL;
// Past this size an entry may be at most kPackageMaxRatio times smaller packed.
constexpr unsigned long long kPackageRatioFrom = 1048576;
constexpr unsigned long long kPackageMaxRatio = 200;

// The path inside the package that href (relative to the folder base, which
// ends in '/' or is empty) names, %XX escapes decoded; false when it leaves
// the package (a "..", an absolute path, a scheme).
bool ResolveInPackage(const std::string& base, const std::string& href, std::string* path);

// The folder of a path inside the package, with its '/', or "".
std::string FolderOf(const std::string& path);

class ZipPackage
{
public:
    // bytes must outlive the package.
    explicit ZipPackage(const std::string& bytes) : m_bytes(bytes) {}

    // Opens the zip and checks every entry against the limits and for names
    // that climb out; false after failing test with the reason.
    bool open(ImportedTest& test);
    // The content of the file at path (as ResolveInPackage gives it); false
    // when there is none or it cannot be read whole. Every read counts
    // towards the unpacked limit, so that a package that refers to one large
    // file many times over is refused too (failing test) instead of being
    // unpacked again and again.
    bool entry(const std::string& path, std::string* content, ImportedTest& test);
    // ResolveInPackage, failing test when href points outside the package.
    static bool inside(const std::string& base, const std::string& href, std::string* path,
                       ImportedTest& test);

private:
    struct ArchiveClose {
        void operator()(zip_t* z) const { zip_discard(z); }
    };

    const std::string& m_bytes;
    std::unique_ptr<zip_t, ArchiveClose> m_zip;
    std::map<std::string, zip_uint64_t> m_index;
    unsigned long long m_read = 0; // bytes unpacked by entry()
};

} // namespace vkp
