#include "qtipackage.h"

#include "questions.h"
#include "textutil.h"

namespace
{

const char* const kQtiNamespace = "xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" "
                                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                  "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imsqti_v2p1 "
                                  "http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1.xsd\"";

// Escaped text with each line break as an XHTML <br/>.
std::string flowText(const std::string& text)
{
    return vkp::MarkupEscaped(vkp::XmlSafe(text), vkp::Apostrophe::Kept, "<br/>");
}

std::string attribute(const std::string& text)
{
    return vkp::XmlEscaped(vkp::XmlSafe(vkp::JoinLines(text, " ")));
}

std::string itemId(unsigned index)
{
    return "item" + std::to_string(index + 1);
}

std::string itemHref(unsigned index)
{
    return "items/" + itemId(index) + ".xml";
}

std::string choiceId(uint32_t index)
{
    return "choice" + std::to_string(index + 1);
}

std::string testTitle(const char* title)
{
    const std::string text = title ? title : "";
    return text.empty() ? "Untitled test" : text;
}

std::string manifest(const std::vector<unsigned>& items)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<manifest xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 "
                      "http://www.imsglobal.org/xsd/imscp_v1p1.xsd\" identifier=\"manifest\">\n"
                      "  <metadata>\n"
                      "    <schema>QTIv2.1 Package</schema>\n"
                      "    <schemaversion>1.0.0</schemaversion>\n"
                      "  </metadata>\n"
                      "  <organizations/>\n"
                      "  <resources>\n"
                      "    <resource identifier=\"test\" type=\"imsqti_test_xmlv2p1\" "
                      "href=\"test.xml\">\n"
                      "      <file href=\"test.xml\"/>\n";
    for (unsigned i : items)
        out += "      <dependency identifierref=\"" + itemId(i) + "\"/>\n";
    out += "    </resource>\n";
    for (unsigned i : items) {
        out += "    <resource identifier=\"" + itemId(i) +
               "\" type=\"imsqti_item_xmlv2p1\" href=\"" + itemHref(i) + "\">\n";
        out += "      <file href=\"" + itemHref(i) + "\"/>\n";
        out += "    </resource>\n";
    }
    out += "  </resources>\n</manifest>\n";
    return out;
}

std::string assessmentTest(const char* title, const std::vector<unsigned>& items)
{
    const std::string name = attribute(testTitle(title));
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<assessmentTest ") + kQtiNamespace + " identifier=\"test\" title=\"" +
           name + "\">\n";
    out += "  <outcomeDeclaration identifier=\"SCORE\" cardinality=\"single\" "
           "baseType=\"float\">\n"
           "    <defaultValue>\n      <value>0</value>\n    </defaultValue>\n"
           "  </outcomeDeclaration>\n";
    out += "  <testPart identifier=\"part1\" navigationMode=\"nonlinear\" "
           "submissionMode=\"simultaneous\">\n";
    out +=
        "    <assessmentSection identifier=\"section1\" title=\"" + name + "\" visible=\"true\">\n";
    for (unsigned i : items)
        out += "      <assessmentItemRef identifier=\"" + itemId(i) + "\" href=\"" + itemHref(i) +
               "\"/>\n";
    out += "    </assessmentSection>\n  </testPart>\n";
    // The test's score is the sum of the items' scores.
    out += "  <outcomeProcessing>\n"
           "    <setOutcomeValue identifier=\"SCORE\">\n"
           "      <sum>\n        <testVariables variableIdentifier=\"SCORE\"/>\n      </sum>\n"
           "    </setOutcomeValue>\n"
           "  </outcomeProcessing>\n";
    out += "</assessmentTest>\n";
    return out;
}

} // namespace

std::string QtiItem(const VorkelQuestion& q, unsigned index)
{
    const std::string text = vkp::QuestionText(q);
    std::string title = vkp::FirstWords(text, 40);
    if (title.empty())
        title = "Question " + std::to_string(index + 1);
    const bool single = vkp::RightCount(q) == 1;

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<assessmentItem ") + kQtiNamespace + " identifier=\"" + itemId(index) +
           "\" title=\"" + attribute(title) + "\" adaptive=\"false\" timeDependent=\"false\">\n";
    out += std::string("  <responseDeclaration identifier=\"RESPONSE\" cardinality=\"") +
           (single ? "single" : "multiple") + "\" baseType=\"identifier\">\n";
    out += "    <correctResponse>\n";
    for (uint32_t k = 0; k < q.answer_count; ++k) {
        if (q.answers[k].is_right)
            out += "      <value>" + choiceId(k) + "</value>\n";
    }
    out += "    </correctResponse>\n  </responseDeclaration>\n";
    out += "  <outcomeDeclaration identifier=\"SCORE\" cardinality=\"single\" "
           "baseType=\"float\">\n"
           "    <defaultValue>\n      <value>0</value>\n    </defaultValue>\n"
           "  </outcomeDeclaration>\n";
    out += "  <itemBody>\n";
    out += std::string("    <choiceInteraction responseIdentifier=\"RESPONSE\" "
                       "shuffle=\"false\" maxChoices=\"") +
           (single ? "1" : "0") + "\">\n";
    out += "      <prompt>" + flowText(text) + "</prompt>\n";
    for (uint32_t k = 0; k < q.answer_count; ++k)
        out += "      <simpleChoice identifier=\"" + choiceId(k) + "\">" +
               flowText(vkp::AnswerText(q.answers[k])) + "</simpleChoice>\n";
    out += "    </choiceInteraction>\n  </itemBody>\n";
    out += "  <responseProcessing "
           "template=\"http://www.imsglobal.org/question/qti_v2p1/rptemplates/match_correct\"/>\n";
    out += "</assessmentItem>\n";
    return out;
}

QtiPackage QtiPackageFiles(const VorkelTest& test, const char* title)
{
    QtiPackage package;
    std::vector<unsigned> items;
    std::vector<QtiFile> itemFiles;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        if (vkp::RightCount(test.questions[i]) == 0) {
            package.withoutRightAnswer.push_back(i);
            continue;
        }
        items.push_back(i);
        itemFiles.push_back({itemHref(i), QtiItem(test.questions[i], i)});
    }
    if (items.empty())
        return package;
    package.files.push_back({"imsmanifest.xml", manifest(items)});
    package.files.push_back({"test.xml", assessmentTest(title, items)});
    for (QtiFile& f : itemFiles)
        package.files.push_back(std::move(f));
    return package;
}
