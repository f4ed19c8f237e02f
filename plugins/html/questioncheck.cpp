/*
 * Builds short question labels and gathers them into one warning. A label is made of the text's
 * words joined by single spaces, limited first by number of words and then by bytes; an ellipsis
 * shows that either limit dropped something.
 */
#include "questioncheck.h"

#include "questions.h"

namespace
{

// Enough words to recognise a question by.
constexpr size_t kLabelWords = 6;
constexpr size_t kLabelBytes = 60;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Cuts at most limit bytes of text without splitting a UTF-8 sequence.
std::string cutUtf8(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // text[end] is the first byte to be dropped. If it continues a UTF-8 sequence, the cut moves
    // back to that sequence's start: with a two-byte character at bytes 59 and 60, end goes from
    // 60 to 59.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

std::string QuestionLabel(int number, const char* text)
{
    std::string words;
    size_t count = 0;
    bool more = false;
    for (const char* p = text ? text : ""; *p;) {
        while (*p && isSpace(*p))
            ++p;
        if (!*p)
            break;
        // Reached only when another word follows, so blanks after the sixth word bring no
        // ellipsis.
        if (count == kLabelWords) {
            more = true;
            break;
        }
        const char* start = p;
        while (*p && !isSpace(*p))
            ++p;
        if (!words.empty())
            words += ' ';
        words.append(start, p);
        ++count;
    }
    const std::string cut = cutUtf8(words, kLabelBytes);
    if (cut.size() < words.size())
        more = true;
    std::string label = std::to_string(number) + ".";
    if (!cut.empty())
        label += " " + cut;
    if (more)
        label += " \xE2\x80\xA6"; // …
    return label;
}

std::string NoRightAnswerWarning(const VorkelTest& test)
{
    std::string list;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        if (q.answer_count > 0 && vkp::RightCount(q) == 0)
            list += "\n" + QuestionLabel(int(i) + 1, q.text);
    }
    if (list.empty())
        return {};
    return "These questions have no answer marked right:" + list +
           "\n\nThe page counts such a question right when no answer is ticked.";
}
