#include "gifttext.h"

#include "questions.h"
#include "textutil.h"

namespace
{

// A question's or answer's text as GIFT [html] text.
std::string giftHtml(const std::string& text)
{
    std::string html = vkp::HtmlText(text);
    // Moodle trims an answer, then reads "%50%" at its start as a weight and
    // "[plain]" or "[markdown]" as a change of format: an entity shows the
    // same character without being either.
    const std::size_t first = html.find_first_not_of(" \t\v\f");
    if (first != std::string::npos && html[first] == '%')
        html.replace(first, 1, "&#37;");
    else if (first != std::string::npos && html[first] == '[')
        html.replace(first, 1, "&#91;");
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
        test, result, [&out](unsigned i, const VorkelQuestion& q, const vkp::MoodleQuestion& kept) {
            const std::string text = vkp::QuestionText(q);
            // An empty name ("::::") does not parse: named as Moodle XML names it.
            std::string name = vkp::FirstWords(text, 40);
            if (name.empty())
                name = "Question " + std::to_string(i + 1);
            // A question text needs something before the answers; an empty
            // paragraph shows as nothing, as the blank text would.
            const std::string stem = vkp::IsBlank(text) ? "<p></p>" : giftHtml(text);
            out += "::" + GiftEscaped(name) + "::[html]" + stem + " {\n";
            for (uint32_t k : kept.answers) {
                const VorkelAnswer& a = q.answers[k];
                if (kept.rightCount == 1)
                    out += a.is_right ? "\t=" : "\t~";
                else
                    out += "\t~%" + (a.is_right ? kept.marks.right : kept.marks.wrong) + "%";
                out += giftHtml(vkp::AnswerText(a)) + "\n";
            }
            out += "}\n\n";
        });
    return result;
}
