/*
 * Writes the test as a Moodle quiz by appending to one string. WriteMarkableQuestions calls back
 * for the questions to be written, giving the answers to keep and their marks; the callback only
 * formats them. Since out refers to result.text, the text ends up in the same result that the call
 * is given.
 */
#include "moodlexml.h"

#include "questions.h"
#include "textutil.h"

namespace
{

// A text element holding an HTML text: escaped twice, once as HTML, once as XML.
std::string htmlTextElement(const std::string& text)
{
    // "a < b" becomes "a &lt; b" as HTML and then "a &amp;lt; b" as XML; the import undoes one
    // layer and the browser the other.
    return "<text>" + vkp::XmlEscaped(vkp::HtmlText(vkp::XmlSafe(text))) + "</text>";
}

// An XML comment may not hold "--" nor end in "-".
std::string commentText(const std::string& text)
{
    std::string out;
    for (char c : vkp::XmlSafe(vkp::JoinLines(text, " "))) {
        // A space parts neighbouring hyphens: "a--b" becomes "a- -b".
        if (c == '-' && !out.empty() && out.back() == '-')
            out += ' ';
        out += c;
    }
    if (!out.empty() && out.back() == '-')
        out += ' ';
    return out;
}

} // namespace

vkp::MoodleExport MoodleXmlFile(const VorkelTest& test, const char* title)
{
    vkp::MoodleExport result;
    std::string& out = result.text;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string titleText = title ? title : "";
    if (!titleText.empty())
        out += "<!-- " + commentText(titleText) + " -->\n";
    out += "<quiz>\n";
    vkp::WriteMarkableQuestions(
        test, result, [&out](unsigned i, const VorkelQuestion& q, const vkp::MoodleQuestion& kept) {
            const std::string text = vkp::QuestionText(q);
            // Cut before it is escaped, so that the cut cannot fall inside an entity.
            std::string name = vkp::FirstWords(vkp::XmlSafe(text), 40);
            if (name.empty())
                name = "Question " + std::to_string(i + 1);
            out += "  <question type=\"multichoice\">\n";
            out += "    <name>\n      <text>" + vkp::XmlEscaped(name) + "</text>\n    </name>\n";
            out += "    <questiontext format=\"html\">\n      " + htmlTextElement(text) +
                   "\n    </questiontext>\n";
            out += "    <generalfeedback format=\"html\">\n      <text></text>\n"
                   "    </generalfeedback>\n";
            out += "    <defaultgrade>1</defaultgrade>\n";
            out += "    <penalty>0.3333333</penalty>\n";
            out += "    <hidden>0</hidden>\n";
            out += std::string("    <single>") + (kept.rightCount == 1 ? "true" : "false") +
                   "</single>\n";
            out += "    <shuffleanswers>true</shuffleanswers>\n";
            out += "    <answernumbering>abc</answernumbering>\n";
            // These are indexes into q.answers; an answer not listed is not written.
            for (uint32_t k : kept.answers) {
                const VorkelAnswer& a = q.answers[k];
                out += "    <answer fraction=\"" +
                       (a.is_right ? kept.marks.right : kept.marks.wrong) + "\" format=\"html\">\n";
                out += "      " + htmlTextElement(vkp::AnswerText(a)) + "\n";
                out +=
                    "      <feedback format=\"html\">\n        <text></text>\n      </feedback>\n";
                out += "    </answer>\n";
            }
            out += "  </question>\n";
        });
    out += "</quiz>\n";
    return result;
}
