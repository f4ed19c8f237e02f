#include "gifttext.h"

#include "questions.h"
#include "textutil.h"

namespace
{

// A question's or answer's text as GIFT [html] text.
std::string giftHtml(const std::string& text)
{
    std::string html = vkp::HtmlText(text);
    // "%50%" at the start of an answer reads as a weight: the entity shows
    // the same percent sign without being one.
    if (!html.empty() && html.front() == '%')
        html.replace(0, 1, "&#37;");
    return GiftEscaped(html);
}

} // namespace

std::string GiftEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '~':
        case '=':
        case '#':
        case '{':
        case '}':
        case ':':
        case '\\':
            out += '\\';
            break;
        default:
            break;
        }
        out += c;
    }
    return out;
}

vkp::MoodleExport GiftFile(const VorkelTest& test, const char* title)
{
    vkp::MoodleExport result;
    std::string& out = result.text;
    const std::string titleText = title ? title : "";
    if (!titleText.empty()) {
        for (const std::string& line : vkp::Lines(titleText))
            out += "// " + line + "\n";
        out += "\n";
    }
    vkp::WriteMarkableQuestions(
        test, result,
        [&out](unsigned, const VorkelQuestion& q, unsigned right, const vkp::MoodleMarks& marks) {
            const std::string text = vkp::QuestionText(q);
            out += "::" + GiftEscaped(vkp::FirstWords(text, 40)) + "::[html]" + giftHtml(text) +
                   " {\n";
            for (uint32_t k = 0; k < q.answer_count; ++k) {
                const VorkelAnswer& a = q.answers[k];
                if (right == 1)
                    out += a.is_right ? "\t=" : "\t~";
                else
                    out += "\t~%" + (a.is_right ? marks.right : marks.wrong) + "%";
                out += giftHtml(vkp::AnswerText(a)) + "\n";
            }
            out += "}\n\n";
        });
    return result;
}
