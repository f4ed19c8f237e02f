/*
 * Builds the XML of a QTI package as strings. QtiPackageFiles drops questions that have no right
 * answer, has QtiItem write each remaining one, and then writes the manifest and the test from the
 * list of indices it kept. What ties the files together is a small set of helpers for identifiers
 * and paths: manifest, test and items all call them with the same package id and question index,
 * so a change to a helper reaches every reference at once.
 */
#include "qtipackage.h"

#include "questions.h"
#include "textutil.h"

namespace
{

// Shared by the item and the test root elements. The schemaLocation value is a pair, the namespace
// and then the address of its schema.
const char* const kQtiNamespace = "xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" "
                                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                  "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imsqti_v2p1 "
                                  "http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd\"";

// Escaped text with each line break as an XHTML <br/>.
std::string flowText(const std::string& text)
{
    // The break is handed to the escaping function instead of being inserted beforehand, where its
    // angle brackets would be escaped along with the text.
    return vkp::MarkupEscaped(vkp::XmlSafe(text), vkp::Apostrophe::Kept, "<br/>");
}

// Makes a value for a double-quoted attribute. Lines are joined first because an XML parser turns
// a raw line break in an attribute into a space anyway; escaping comes last so that it covers the
// final text.
std::string attribute(const std::string& text)
{
    return vkp::XmlEscaped(vkp::XmlSafe(vkp::JoinLines(text, " ")));
}

// Index 0 gives "-item1". The index is the question's place in the whole test, so when the second
// of three questions is left out the items are 1 and 3, with no renumbering.
std::string itemId(const std::string& package, unsigned index)
{
    return package + "-item" + std::to_string(index + 1);
}

// Names the file inside the package and is also the reference written in the manifest and the
// test. It uses the same number as itemId.
std::string itemHref(unsigned index)
{
    return "items/item" + std::to_string(index + 1) + ".xml";
}

// Builds on the item's identifier, which keeps choices distinct between items too: the second
// answer of the third question ends in "-item3-choice2".
std::string choiceId(const std::string& item, uint32_t index)
{
    return item + "-choice" + std::to_string(index + 1);
}

// A float outcome with its default value.
std::string outcome(const char* identifier, const char* value)
{
    // Both arguments go into the XML unescaped, so pass only plain names and numbers, as the
    // callers here do.
    return std::string("  <outcomeDeclaration identifier=\"") + identifier +
           "\" cardinality=\"single\" baseType=\"float\">\n"
           "    <defaultValue>\n      <value>" +
           value + "</value>\n    </defaultValue>\n  </outcomeDeclaration>\n";
}

// A null title and an empty one both become "Untitled test". The result is still raw text, to be
// escaped by the caller.
std::string testTitle(const char* title)
{
    const std::string text = title ? title : "";
    return text.empty() ? "Untitled test" : text;
}

// The package id is written unescaped, so it must hold no character that XML reserves. items must
// be the same list that the test is built from.
std::string manifest(const std::string& package, const std::vector<unsigned>& items)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<manifest xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 "
                      "http://www.imsglobal.org/xsd/imscp_v1p1.xsd\" identifier=\"" +
                      package +
                      "-manifest\">\n"
                      "  <metadata>\n"
                      "    <schema>QTIv2.1 Package</schema>\n"
                      "    <schemaversion>1.0.0</schemaversion>\n"
                      "  </metadata>\n"
                      "  <organizations/>\n"
                      "  <resources>\n"
                      "    <resource identifier=\"" +
                      package +
                      "-test\" type=\"imsqti_test_xmlv2p1\" "
                      "href=\"test.xml\">\n"
                      "      <file href=\"test.xml\"/>\n";
    // The test resource names every item it refers to as a dependency; each identifierref has to
    // match a resource identifier written in the loop below.
    for (unsigned i : items)
        out += "      <dependency identifierref=\"" + itemId(package, i) + "\"/>\n";
    out += "    </resource>\n";
    for (unsigned i : items) {
        out += "    <resource identifier=\"" + itemId(package, i) +
               "\" type=\"imsqti_item_xmlv2p1\" href=\"" + itemHref(i) + "\">\n";
        out += "      <file href=\"" + itemHref(i) + "\"/>\n";
        out += "    </resource>\n";
    }
    out += "  </resources>\n</manifest>\n";
    return out;
}

std::string assessmentTest(const char* title, const std::string& package,
                           const std::vector<unsigned>& items)
{
    // Escaped once here, then used for both the test and its only section.
    const std::string name = attribute(testTitle(title));
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<assessmentTest ") + kQtiNamespace + " identifier=\"" + package +
           "-test\" title=\"" + name + "\">\n";
    // MAXSCORE starts at 0 here, unlike the 1 in an item, because the outcome processing below
    // replaces it with a sum.
    out += outcome("SCORE", "0") + outcome("MAXSCORE", "0");
    out += "  <testPart identifier=\"" + package +
           "-part1\" navigationMode=\"nonlinear\" "
           "submissionMode=\"simultaneous\">\n";
    out += "    <assessmentSection identifier=\"" + package + "-section1\" title=\"" + name +
           "\" visible=\"true\">\n";
    for (unsigned i : items)
        out += "      <assessmentItemRef identifier=\"" + itemId(package, i) + "\" href=\"" +
               itemHref(i) + "\"/>\n";
    out += "    </assessmentSection>\n  </testPart>\n";
    // The test's score and best score are the sums of the items' ones.
    out += "  <outcomeProcessing>\n";
    // With three items of which two are answered right, SCORE becomes 2 and MAXSCORE 3.
    for (const char* variable : {"SCORE", "MAXSCORE"}) {
        out += std::string("    <setOutcomeValue identifier=\"") + variable +
               "\">\n"
               "      <sum>\n        <testVariables variableIdentifier=\"" +
               variable +
               "\"/>\n      </sum>\n"
               "    </setOutcomeValue>\n";
    }
    out += "  </outcomeProcessing>\n";
    out += "</assessmentTest>\n";
    return out;
}

} // namespace

std::string QtiItem(const VorkelQuestion& q, unsigned index, const std::string& package)
{
    const std::string item = itemId(package, index);
    const std::string text = vkp::QuestionText(q);
    std::string title = vkp::FirstWords(text, 40);
    // A question without text still needs a title, so index 4 gives "Question 5".
    if (title.empty())
        title = "Question " + std::to_string(index + 1);
    // Decides cardinality and maxChoices together, which have to agree. No right answer would
    // count as multiple with an empty correct response; QtiPackageFiles filters such questions out
    // beforehand.
    const bool single = vkp::RightCount(q) == 1;

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<assessmentItem ") + kQtiNamespace + " identifier=\"" + item +
           "\" title=\"" + attribute(title) + "\" adaptive=\"false\" timeDependent=\"false\">\n";
    out += std::string("  <responseDeclaration identifier=\"RESPONSE\" cardinality=\"") +
           (single ? "single" : "multiple") + "\" baseType=\"identifier\">\n";
    out += "    <correctResponse>\n";
    // The values must equal the simpleChoice identifiers written further down, so both loops pass
    // the same k to choiceId.
    for (uint32_t k = 0; k < q.answer_count; ++k) {
        if (q.answers[k].is_right)
            out += "      <value>" + choiceId(item, k) + "</value>\n";
    }
    out += "    </correctResponse>\n  </responseDeclaration>\n";
    // Nothing in the item changes MAXSCORE, so its default of 1 is what the test adds up.
    out += outcome("SCORE", "0") + outcome("MAXSCORE", "1");
    out += "  <itemBody>\n";
    out += std::string("    <choiceInteraction responseIdentifier=\"RESPONSE\" "
                       "shuffle=\"false\" maxChoices=\"") +
           (single ? "1" : "0") + "\">\n";
    out += "      <prompt>" + flowText(text) + "</prompt>\n";
    for (uint32_t k = 0; k < q.answer_count; ++k)
        out += "      <simpleChoice identifier=\"" + choiceId(item, k) + "\">" +
               flowText(vkp::AnswerText(q.answers[k])) + "</simpleChoice>\n";
    out += "    </choiceInteraction>\n  </itemBody>\n";
    // The standard template works on variables named RESPONSE and SCORE, so the names declared
    // above cannot be changed on their own.
    out += "  <responseProcessing "
           "template=\"http://www.imsglobal.org/question/qti_v2p1/rptemplates/match_correct\"/>\n";
    out += "</assessmentItem>\n";
    return out;
}

// The items are generated first because the manifest needs the final list, but they are held in
// itemFiles so that the manifest can still be the first file.
QtiPackage QtiPackageFiles(const VorkelTest& test, const char* title, const std::string& packageId)
{
    QtiPackage package;
    std::vector<unsigned> items;
    std::vector<vkp::PackageFile> itemFiles;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        if (vkp::RightCount(test.questions[i]) == 0) {
            package.withoutRightAnswer.push_back(i);
            continue;
        }
        items.push_back(i);
        itemFiles.push_back({itemHref(i), QtiItem(test.questions[i], i, packageId)});
    }
    // No usable question gives no files at all, not an empty package; withoutRightAnswer still
    // tells the caller which questions were left out.
    if (items.empty())
        return package;
    package.files.push_back({"imsmanifest.xml", manifest(packageId, items)});
    package.files.push_back({"test.xml", assessmentTest(title, packageId, items)});
    for (vkp::PackageFile& f : itemFiles)
        package.files.push_back(std::move(f));
    return package;
}
