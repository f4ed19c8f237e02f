/*
 * Writes one question as a QTI 1.2 item in the form Canvas uses. CanvasFaultOf is the gate: call
 * it first and pass only questions without a fault to CanvasItem, which relies on at least one
 * right answer. CanvasQuestionType then picks the type, and that choice also settles the
 * cardinality and the shape of the scoring condition. The response and label identifiers come from
 * shared code, so that the conditions point at answers that were really written.
 */
#include "canvasitem.h"

#include "importtest.h"
#include "questions.h"
#include "textutil.h"

// A const at namespace scope is normally private to its source file; the extern declaration in the
// header included above is what lets other files link to it.
const char* const kCanvasResponseId = "response1";

namespace
{

// An attribute value in double quotes, on one line.
std::string attribute(const std::string& text)
{
    return vkp::XmlEscaped(vkp::XmlSafe(vkp::JoinLines(text, " ")));
}

// A text as the HTML of a mattext: escaped as HTML with <br> for each line
// break, then escaped again as the element's XML content.
std::string htmlMattext(const std::string& text)
{
    // The text "a < b" becomes "a &lt; b" as HTML and "a &amp;lt; b" in the file. With one
    // escaping fewer, the reader would get a bare "<" in its HTML.
    return "<mattext texttype=\"text/html\">" + vkp::XmlEscaped(vkp::HtmlText(vkp::XmlSafe(text))) +
           "</mattext>";
}

// Neither argument is escaped, so both must be plain words or numbers.
std::string metadataField(const std::string& label, const std::string& entry)
{
    return "            <qtimetadatafield>\n              <fieldlabel>" + label +
           "</fieldlabel>\n              <fieldentry>" + entry +
           "</fieldentry>\n            </qtimetadatafield>\n";
}

std::string labelId(const std::string& item, uint32_t answer)
{
    return item + "-answer" + std::to_string(answer + 1);
}

// True when the answer with this label is chosen. respident has to equal the ident of the
// response_lid, hence the shared constant.
std::string varequal(const std::string& label)
{
    return std::string("<varequal respident=\"") + kCanvasResponseId + "\">" + label +
           "</varequal>";
}

} // namespace

CanvasFault CanvasFaultOf(const VorkelQuestion& q)
{
    // Tested first because a question without answers has no right one either and would otherwise
    // be reported as that.
    if (q.answer_count == 0)
        return CanvasFault::NoAnswers;
    if (vkp::RightCount(q) == 0)
        return CanvasFault::NoRightAnswer;
    // Text of spaces alone counts as blank. Wrong answers are not looked at, so a blank one is no
    // fault.
    for (uint32_t k = 0; k < q.answer_count; ++k)
        if (q.answers[k].is_right && vkp::Trimmed(vkp::AnswerText(q.answers[k])).empty())
            return CanvasFault::BlankRightAnswer;
    return CanvasFault::None;
}

std::string CanvasQuestionType(const VorkelQuestion& q)
{
    const unsigned right = vkp::RightCount(q);
    // Comes before the true/false test, so "True" and "False" both marked right still make a
    // multiple answers question.
    if (right > 1)
        return "multiple_answers_question";
    if (q.answer_count == 2) {
        const std::string a = vkp::AnswerText(q.answers[0]);
        const std::string b = vkp::AnswerText(q.answers[1]);
        // Either order will do, but the match is exact: "true" and "false" in small letters give a
        // multiple choice question.
        if ((a == "True" && b == "False") || (a == "False" && b == "True"))
            return "true_false_question";
    }
    return "multiple_choice_question";
}

std::string CanvasItem(const VorkelQuestion& q, unsigned index, const std::string& package)
{
    const std::string item = package + "-item" + std::to_string(index + 1);
    const std::string text = vkp::QuestionText(q);
    std::string title = vkp::FirstWords(text, 40);
    if (title.empty())
        title = "Question " + std::to_string(index + 1);
    const std::string type = CanvasQuestionType(q);
    // Taken from the type, not counted again, so metadata, cardinality and condition cannot
    // disagree.
    const bool multiple = type == "multiple_answers_question";

    std::string out = "      <item ident=\"" + item + "\" title=\"" + attribute(title) + "\">\n";
    out += "        <itemmetadata>\n          <qtimetadata>\n";
    out += metadataField("question_type", type);
    out += metadataField("points_possible", "1.0");
    out += "          </qtimetadata>\n        </itemmetadata>\n";
    out += "        <presentation>\n          <material>\n            " + htmlMattext(text) +
           "\n          </material>\n";
    out += std::string("          <response_lid ident=\"") + kCanvasResponseId +
           "\" rcardinality=\"" + (multiple ? "Multiple" : "Single") +
           "\">\n            <render_choice>\n";
    for (uint32_t k = 0; k < q.answer_count; ++k)
        out += "              <response_label ident=\"" + labelId(item, k) +
               "\">\n                <material>\n                  " +
               htmlMattext(vkp::AnswerText(q.answers[k])) +
               "\n                </material>\n              </response_label>\n";
    out += "            </render_choice>\n          </response_lid>\n        </presentation>\n";
    out += "        <resprocessing>\n          <outcomes>\n            <decvar maxvalue=\"100\" "
           "minvalue=\"0\" varname=\"SCORE\" vartype=\"Decimal\"/>\n          </outcomes>\n";
    out += "          <respcondition continue=\"No\">\n            <conditionvar>\n";
    // With one right answer a single varequal is enough, because a single response cannot hold a
    // second choice.
    if (!multiple) {
        for (uint32_t k = 0; k < q.answer_count; ++k)
            if (q.answers[k].is_right)
                out += "              " + varequal(labelId(item, k)) + "\n";
    } else {
        out += "              <and>\n";
        // Wrong answers need their not as well. With answers 1 and 3 right out of three, choosing
        // all three meets both varequals but fails the not on answer 2, so it does not score.
        for (uint32_t k = 0; k < q.answer_count; ++k) {
            const std::string test = varequal(labelId(item, k));
            out += "                " + (q.answers[k].is_right ? test : "<not>" + test + "</not>") +
                   "\n";
        }
        out += "              </and>\n";
    }
    // 100 is the maxvalue declared for SCORE above, while the item's worth in points is the
    // separate points_possible field.
    out += "            </conditionvar>\n            <setvar action=\"Set\" "
           "varname=\"SCORE\">100</setvar>\n          </respcondition>\n";
    out += "        </resprocessing>\n      </item>\n";
    return out;
}
