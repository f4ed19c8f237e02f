/*
 * Turns the bytes of a QTI file into questions of an ImportedTest. Content that starts like a zip
 * goes to Package, which finds the item files through the manifest and imports them one after
 * another; anything else is tried as a single item. Both ways end in ImportQtiItem(). A problem
 * with the whole file is recorded with fail() and ends the import, while an unreadable item only
 * gets a note.
 */
#include "qtiimport.h"

#include "qtiitemread.h"
#include "textutil.h"
#include "zipread.h"

#include <vector>

namespace
{

// Keeps a reference to the test, which must outlive it; ReadQti() uses it only as a temporary.
class Package
{
public:
    Package(const std::string& bytes, vkp::ImportedTest& test) : m_zip(bytes), m_test(test) {}
    void read();

private:
    void items(const std::vector<std::string>& paths);

    vkp::ZipPackage m_zip;
    vkp::ImportedTest& m_test;
};

void Package::items(const std::vector<std::string>& paths)
{
    unsigned long position = 0;
    for (const std::string& path : paths) {
        // Checked before each item, as reading an entry or importing the item before may have
        // failed the whole test.
        if (m_test.failed())
            return;
        // Counted before the entry is read, so a missing second item leaves the third with
        // position 3.
        ++position;
        std::string xml;
        if (!m_zip.entry(path, &xml, m_test)) {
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
    if (!m_zip.open(m_test))
        return;
    std::string manifestXml;
    if (!m_zip.entry("imsmanifest.xml", &manifestXml, m_test)) {
        m_test.fail("The zip file is not a QTI content package: it holds no imsmanifest.xml.");
        return;
    }
    const QtiManifestRead manifest = ReadQtiManifest(manifestXml);
    if (!manifest.error.empty()) {
        m_test.fail("The package's imsmanifest.xml cannot be read: " + manifest.error);
        return;
    }
    std::vector<std::string> itemPaths;
    // A false result ends the import at each call below, rather than skipping just that reference.
    const auto inside = [this](const std::string& base, const std::string& href,
                               std::string* path) {
        return vkp::ZipPackage::inside(base, href, path, m_test);
    };
    // The assessment test's order, when the package has one.
    for (const QtiResource& r : manifest.resources) {
        // A search that may match only at position 0 is a prefix test, so the type's minor
        // version, as in v2p1 or v2p2, does not matter.
        if (r.type.rfind("imsqti_test_xmlv2p", 0) != 0)
            continue;
        std::string testPath;
        if (!inside("", r.href, &testPath))
            return;
        std::string testXml;
        // A test file that cannot be read is passed over; with no other test, the manifest's order
        // is used.
        if (!m_zip.entry(testPath, &testXml, m_test))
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
            // References in the test are resolved from its own folder, those in the manifest from
            // the package's root.
            if (!inside(vkp::FolderOf(testPath), href, &path))
                return;
            itemPaths.push_back(path);
        }
        // The first test read decides alone: further tests and items listed only in the manifest
        // are not imported.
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
    // Zip files begin with the letters PK, and content shorter than that simply does not match.
    if (content.compare(0, 2, "PK") == 0) {
        Package(content, test).read();
        return;
    }
    // A single item file.
    const QtiItemRead item = ReadQtiItem(content);
    // This first reading serves to choose a fitting message by the root element; ImportQtiItem()
    // is given the raw content again.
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
