/*
 * Assembles a Canvas quiz package from the questions that CanvasFaultOf accepts and sorts the
 * others into lists by their fault. The accepted items are concatenated into one assessment file,
 * and beside it go the manifest and a settings file with the title and total points. Paths and
 * identifiers are all derived from the package id, and the manifest spells out the same paths that
 * CanvasPackageFiles gives its files, so the two must change together.
 */
#include "canvaspackage.h"

#include "canvasitem.h"
#include "textutil.h"

namespace
{

// The check for empty comes after the clean-up, so a title that XmlSafe reduces to nothing also
// gets the fallback. The result is not yet escaped; the functions that write it do that.
std::string quizTitle(const char* title)
{
    const std::string text = vkp::XmlSafe(vkp::JoinLines(title ? title : "", " "));
    return text.empty() ? "Untitled test" : text;
}

// For a package id "p" it lists p/p.xml and p/assessment_meta.xml. The assessment resource depends
// on the one ending in "-meta", which ties the settings to the quiz. The id is written unescaped
// and so must be plain.
std::string manifest(const std::string& package)
{
    const std::string folder = package + "/";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 "
           "http://www.imsglobal.org/xsd/imscp_v1p1.xsd\" identifier=\"" +
           package +
           "-manifest\">\n"
           "  <metadata>\n"
           "    <schema>IMS Content</schema>\n"
           "    <schemaversion>1.1.3</schemaversion>\n"
           "  </metadata>\n"
           "  <organizations/>\n"
           "  <resources>\n"
           "    <resource identifier=\"" +
           package + "\" type=\"imsqti_xmlv1p2\">\n      <file href=\"" + folder + package +
           ".xml\"/>\n      <dependency identifierref=\"" + package +
           "-meta\"/>\n    </resource>\n"
           "    <resource identifier=\"" +
           package +
           "-meta\" type=\"associatedcontent/imscc_xmlv1p1/learning-application-resource\" "
           "href=\"" +
           folder + "assessment_meta.xml\">\n      <file href=\"" + folder +
           "assessment_meta.xml\"/>\n    </resource>\n"
           "  </resources>\n</manifest>\n";
}

// title is plain text and is escaped here, while items is finished XML from CanvasItem and goes in
// as it is; escaping it would turn the questions into text.
std::string assessment(const std::string& title, const std::string& package,
                       const std::string& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<questestinterop xmlns=\"http://www.imsglobal.org/xsd/ims_qtiasiv1p2\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/ims_qtiasiv1p2 "
           "http://www.imsglobal.org/xsd/ims_qtiasiv1p2p1.xsd\">\n"
           "  <assessment ident=\"" +
           package + "-assessment\" title=\"" + vkp::XmlEscaped(title) +
           "\">\n"
           "    <section ident=\"" +
           package + "-section\">\n" + items +
           "    </section>\n"
           "  </assessment>\n"
           "</questestinterop>\n";
}

// Canvas's own settings of the quiz; it reads the title and the points from
// here, beside the assessment.
std::string assessmentMeta(const std::string& title, const std::string& package, unsigned items)
{
    // The points are the number of items, since CanvasItem gives each one 1.0: four items make
    // "4.0". Changing the points of an item means changing this sum too.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<quiz xmlns=\"http://canvas.instructure.com/xsd/cccv1p0\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://canvas.instructure.com/xsd/cccv1p0 "
           "https://canvas.instructure.com/xsd/cccv1p0.xsd\" identifier=\"" +
           package +
           "\">\n"
           "  <title>" +
           vkp::XmlEscaped(title) +
           "</title>\n"
           "  <description></description>\n"
           "  <quiz_type>assignment</quiz_type>\n"
           "  <points_possible>" +
           std::to_string(items) +
           ".0</points_possible>\n"
           "</quiz>\n";
}

} // namespace

CanvasPackage CanvasPackageFiles(const VorkelTest& test, const char* title,
                                 const std::string& packageId)
{
    CanvasPackage package;
    std::string items;
    // Counts the items really written, which can be fewer than question_count, and becomes the
    // quiz's points.
    unsigned written = 0;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        // continue goes on to the next question, while break only leaves the switch and so leads
        // to CanvasItem. A question lands in one list at most, by the first fault found.
        switch (CanvasFaultOf(q)) {
        case CanvasFault::NoAnswers:
            package.withoutAnswers.push_back(i);
            continue;
        case CanvasFault::NoRightAnswer:
            package.withoutRightAnswer.push_back(i);
            continue;
        case CanvasFault::BlankRightAnswer:
            package.blankRightAnswer.push_back(i);
            continue;
        case CanvasFault::None:
            break;
        }
        // i is the place in the whole test, so numbers keep their gaps: if the second of five
        // questions is refused, the items are 1, 3, 4 and 5, and written ends at 4.
        items += CanvasItem(q, i, packageId);
        ++written;
    }
    // Without a single item there are no files, but the lists are still returned to explain why.
    if (written == 0)
        return package;
    // Cleaned once, so the assessment and the settings carry the same title.
    const std::string name = quizTitle(title);
    const std::string folder = packageId + "/";
    package.files.push_back({"imsmanifest.xml", manifest(packageId)});
    package.files.push_back({folder + packageId + ".xml", assessment(name, packageId, items)});
    package.files.push_back(
        {folder + "assessment_meta.xml", assessmentMeta(name, packageId, written)});
    return package;
}
