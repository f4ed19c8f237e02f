#include "qtiimport.h"

#include "qtiitemread.h"
#include "textutil.h"

#include <zip.h>

#include <map>
#include <memory>
#include <vector>

namespace
{

struct ArchiveClose {
    void operator()(zip_t* z) const { zip_discard(z); }
};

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

// The path inside the package that href (relative to the folder base, which
// ends in '/' or is empty) names; false when it leaves the package (a "..",
// an absolute path, a scheme).
bool resolve(const std::string& base, const std::string& href, std::string* path)
{
    std::string decoded;
    for (std::size_t i = 0; i < href.size(); ++i) {
        if (href[i] == '%' && i + 2 < href.size() && hexValue(href[i + 1]) >= 0 &&
            hexValue(href[i + 2]) >= 0) {
            decoded += char(hexValue(href[i + 1]) * 16 + hexValue(href[i + 2]));
            i += 2;
        } else {
            decoded += href[i];
        }
    }
    if (decoded.empty() || decoded[0] == '/' || decoded.find('\\') != std::string::npos ||
        decoded.find(':') != std::string::npos)
        return false;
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
    return !path->empty();
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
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

class Package
{
public:
    Package(const std::string& bytes, vkp::ImportedTest& test) : m_bytes(bytes), m_test(test) {}
    void read();

private:
    bool open();
    bool entry(const std::string& path, std::string* content);
    void items(const std::vector<std::string>& paths);

    const std::string& m_bytes;
    vkp::ImportedTest& m_test;
    std::unique_ptr<zip_t, ArchiveClose> m_zip;
    std::map<std::string, zip_uint64_t> m_index;
};

bool Package::open()
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, &error);
    if (source)
        m_zip.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!m_zip) {
        m_test.fail(std::string("The file is not a readable zip package: ") +
                    zip_error_strerror(&error) + ".");
        zip_source_free(source);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(m_zip.get(), 0);
    if (count < 0 || static_cast<unsigned long long>(count) > kQtiMaxEntries) {
        m_test.fail("The package holds more than " + std::to_string(kQtiMaxEntries) +
                    " files, more than a test's package can need, so it is refused.");
        return false;
    }
    unsigned long long total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip.get(), i, 0, &st) != 0 || !st.name) {
            m_test.fail("The package's list of files cannot be read.");
            return false;
        }
        const std::string name = st.name;
        if (climbsOut(name)) {
            m_test.fail("The package holds a file named \"" + vkp::XmlSafe(name) +
                        "\", which points outside the package, so it is refused.");
            return false;
        }
        std::string path;
        const bool folder = name.empty() || name.back() == '/' || !resolve("", name, &path);
        total += st.size;
        if (total > kQtiMaxUnpacked) {
            m_test.fail("The package unpacks to more than " + vkp::SizeText(kQtiMaxUnpacked) +
                        ", more than a test can hold, so it is refused.");
            return false;
        }
        if (st.size > kQtiRatioFrom && st.size / (st.comp_size + 1) > kQtiMaxRatio) {
            m_test.fail("The file \"" + vkp::XmlSafe(name) + "\" in the package unpacks to " +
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

bool Package::entry(const std::string& path, std::string* content)
{
    const auto found = m_index.find(path);
    if (found == m_index.end())
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(m_zip.get(), found->second, 0, &st);
    zip_file_t* file = zip_fopen_index(m_zip.get(), found->second, 0);
    if (!file)
        return false;
    // Never more than the size the package gives for the file.
    content->assign(std::size_t(st.size), '\0');
    const zip_int64_t n = zip_fread(file, content->data(), st.size);
    char extra = 0;
    const zip_int64_t more = zip_fread(file, &extra, 1);
    zip_fclose(file);
    if (n < 0 || zip_uint64_t(n) != st.size || more != 0) {
        content->clear();
        return false;
    }
    return true;
}

void Package::items(const std::vector<std::string>& paths)
{
    unsigned long position = 0;
    for (const std::string& path : paths) {
        if (m_test.failed())
            return;
        ++position;
        std::string xml;
        if (!entry(path, &xml)) {
            m_test.note(vkp::QuestionLabel(position, path) +
                        ": the item's file is missing from the package or cannot be read, left "
                        "out.");
            continue;
        }
        ImportQtiItem(xml, position, path, m_test);
    }
}

void Package::read()
{
    if (!open())
        return;
    std::string manifestXml;
    if (!entry("imsmanifest.xml", &manifestXml)) {
        m_test.fail("The zip file is not a QTI content package: it holds no imsmanifest.xml.");
        return;
    }
    const QtiManifestRead manifest = ReadQtiManifest(manifestXml);
    if (!manifest.error.empty()) {
        m_test.fail("The package's imsmanifest.xml cannot be read: " + manifest.error);
        return;
    }
    std::vector<std::string> itemPaths;
    const auto inside = [this](const std::string& base, const std::string& href,
                               std::string* path) {
        if (resolve(base, href, path))
            return true;
        m_test.fail("The package refers to \"" + vkp::XmlSafe(href) +
                    "\", which points outside the package, so it is refused.");
        return false;
    };
    // The assessment test's order, when the package has one.
    for (const QtiResource& r : manifest.resources) {
        if (r.type.rfind("imsqti_test_xmlv2p", 0) != 0)
            continue;
        std::string testPath;
        if (!inside("", r.href, &testPath))
            return;
        std::string testXml;
        if (!entry(testPath, &testXml))
            continue;
        const QtiTestRead test = ReadQtiTest(testXml);
        if (!test.error.empty()) {
            m_test.fail("The package's assessment test " + testPath +
                        " cannot be read: " + test.error);
            return;
        }
        if (!test.title.empty())
            m_test.setTitle(test.title);
        for (const std::string& href : test.itemHrefs) {
            std::string path;
            if (!inside(folderOf(testPath), href, &path))
                return;
            itemPaths.push_back(path);
        }
        items(itemPaths);
        return;
    }
    // Else the items in the manifest's order.
    for (const QtiResource& r : manifest.resources) {
        if (r.type.rfind("imsqti_item_xmlv2p", 0) != 0)
            continue;
        std::string path;
        if (!inside("", r.href, &path))
            return;
        itemPaths.push_back(path);
    }
    items(itemPaths);
}

} // namespace

void ReadQti(const std::string& content, vkp::ImportedTest& test)
{
    if (content.compare(0, 2, "PK") == 0) {
        Package(content, test).read();
        return;
    }
    // A single item file.
    const QtiItemRead item = ReadQtiItem(content);
    if (!item.error.empty()) {
        if (item.root.empty() || item.root == "assessmentItem")
            test.fail("The file cannot be read as a QTI item: " + item.error);
        else if (item.root == "assessmentTest" || item.root == "manifest")
            test.fail("The file is part of a QTI package (its root is <" + item.root +
                      ">): import the whole package (.zip) instead.");
        else
            test.fail("The file is not a QTI 2.1 item: its root element is <" + item.root +
                      ">, where an item has <assessmentItem>.");
        return;
    }
    ImportQtiItem(content, 1, std::string(), test);
}
