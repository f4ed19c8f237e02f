/*
 * Opens a zip package held in memory and reads its files by path, within limits on their number,
 * size and packing ratio. open() has to succeed first: it checks the list of entries and fills
 * m_index, from resolved path to entry number. inside() turns a reference into a path of the same
 * form, which entry() looks up; FolderOf() of the referring file can serve as its base. Refusals
 * are recorded with test.fail().
 */
#include "zipread.h"

#include "textutil.h"

#include <vector>

namespace vkp
{

namespace
{

// Two hex digits of a %XX escape, or -1.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether a name stored in the zip climbs out of the package when unpacked:
// an absolute name, a drive, a backslash or a ".." part.
bool climbsOut(const std::string& name)
{
    if (name.empty())
        return false;
    if (name[0] == '/' || name.find('\\') != std::string::npos ||
        (name.size() > 1 && name[1] == ':'))
        return true;
    // Stricter than ResolveInPackage: "a/../b" counts as climbing out here, although it would
    // resolve to "b".
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos)
            slash = name.size();
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2)
            return true;
        start = slash + 1;
    }
    return false;
}

} // namespace

// The base must be empty or end in a slash, because href is appended to it as it is. When the
// result is false, *path holds nothing to rely on.
bool ResolveInPackage(const std::string& base, const std::string& href, std::string* path)
{
    std::string decoded;
    for (std::size_t i = 0; i < href.size(); ++i) {
        // Decoding comes before the checks below, so that "%2E%2E/" is treated as "../". A %
        // without two hex digits after it is kept, and the result is not decoded a second time.
        if (href[i] == '%' && i + 2 < href.size() && hexValue(href[i + 1]) >= 0 &&
            hexValue(href[i + 2]) >= 0) {
            // For "%2E" this is 2 * 16 + 14 = 46, a dot.
            decoded += char(hexValue(href[i + 1]) * 16 + hexValue(href[i + 2]));
            i += 2;
        } else {
            decoded += href[i];
        }
    }
    if (decoded.empty() || decoded[0] == '/' || decoded.find('\\') != std::string::npos ||
        decoded.find(':') != std::string::npos)
        return false;
    // Walks the parts as a stack: base "a/b/" with "../c.xml" pushes a and b, drops b and gives
    // "a/c.xml". With "../../../c.xml" the third ".." finds the stack empty, so the reference is
    // refused. Empty parts and "." are skipped.
    std::vector<std::string> parts;
    const std::string full = base + decoded;
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t slash = full.find('/', start);
        if (slash == std::string::npos)
            slash = full.size();
        const std::string part = full.substr(start, slash - start);
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    path->clear();
    for (const std::string& p : parts)
        *path += (path->empty() ? "" : "/") + p;
    // An empty base with "." leaves no parts, which names no file.
    return !path->empty();
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash is kept, as ResolveInPackage needs it: "a/b.xml" gives "a/", and "b.xml" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ZipPackage::inside(const std::string& base, const std::string& href, std::string* path,
                        ImportedTest& test)
{
    // Success says nothing about whether the package has such a file; entry() finds that out.
    if (ResolveInPackage(base, href, path))
        return true;
    test.fail("The package refers to \"" + XmlSafe(href) +
              "\", which points outside the package, so it is refused.");
    return false;
}

bool ZipPackage::open(ImportedTest& test)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes in our ownership, so m_bytes must stay in place and unchanged for as
    // long as m_zip is open.
    zip_source_t* source = zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, &error);
    if (source)
        m_zip.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!m_zip) {
        // The message is made before the error is released. An opened archive owns its source, but
        // after a failed opening the source is still ours to free.
        test.fail(std::string("The file is not a readable zip package: ") +
                  zip_error_strerror(&error) + ".");
        zip_source_free(source);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(m_zip.get(), 0);
    if (count < 0 || static_cast<unsigned long long>(count) > kPackageMaxEntries) {
        test.fail("The package holds more than " + std::to_string(kPackageMaxEntries) +
                  " files, more than a test's package can need, so it is refused.");
        return false;
    }
    unsigned long long total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip.get(), i, 0, &st) != 0 || !st.name) {
            test.fail("The package's list of files cannot be read.");
            return false;
        }
        const std::string name = st.name;
        if (climbsOut(name)) {
            test.fail("The package holds a file named \"" + XmlSafe(name) +
                      "\", which points outside the package, so it is refused.");
            return false;
        }
        std::string path;
        // Folders, and names that resolve to no path, stay out of the index, but their sizes still
        // count towards the total.
        const bool folder =
            name.empty() || name.back() == '/' || !ResolveInPackage("", name, &path);
        total += st.size;
        if (total > kPackageMaxUnpacked) {
            test.fail("The package unpacks to more than " + SizeText(kPackageMaxUnpacked) +
                      ", more than a test can hold, so it is refused.");
            return false;
        }
        // The + 1 avoids dividing by zero when the packed size is 0. For example, 5000000 bytes
        // packed into 4999 give 5000000 / 5000 = 1000. Files of up to kPackageRatioFrom bytes are
        // not measured.
        if (st.size > kPackageRatioFrom && st.size / (st.comp_size + 1) > kPackageMaxRatio) {
            test.fail("The file \"" + XmlSafe(name) + "\" in the package unpacks to " +
                      std::to_string(st.size / (st.comp_size + 1)) +
                      " times its packed size, as no test does (a zip bomb), so the package "
                      "is refused.");
            return false;
        }
        if (!folder)
            m_index.emplace(path, i);
    }
    return true;
}

bool ZipPackage::entry(const std::string& path, std::string* content, ImportedTest& test)
{
    const auto found = m_index.find(path);
    // A path the package lacks gives false without failing the test, so the caller can decide
    // whether the file was needed.
    if (found == m_index.end() || test.failed())
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(m_zip.get(), found->second, 0, &st);
    // Added at each call, not once per file: a 10 MB file read 5 times counts as 50 MB.
    m_read += st.size;
    if (m_read > kPackageMaxUnpacked) {
        test.fail("The package's files, read as often as it refers to them, come to more than " +
                  SizeText(kPackageMaxUnpacked) + ", more than a test can hold, so it is refused.");
        return false;
    }
    zip_file_t* file = zip_fopen_index(m_zip.get(), found->second, 0);
    if (!file)
        return false;
    // Never more than the size the package gives for the file.
    content->assign(std::size_t(st.size), '\0');
    const zip_int64_t n = zip_fread(file, content->data(), st.size);
    char extra = 0;
    // Asks for one byte past the stated size: 0 means the data ends there, 1 that there is more,
    // and a negative result an error.
    const zip_int64_t more = zip_fread(file, &extra, 1);
    zip_fclose(file);
    // With 100 bytes stated, both 99 read and a 101st found give false, with content emptied so
    // that no partial file is used.
    if (n < 0 || zip_uint64_t(n) != st.size || more != 0) {
        content->clear();
        return false;
    }
    return true;
}

} // namespace vkp
