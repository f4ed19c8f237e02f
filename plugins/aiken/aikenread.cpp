/*
 * Parses lettered multiple-choice text into questions in a single pass, without going back.
 * ReadAiken cuts the data into numbered lines and hands each to Reader::line, which builds up one
 * question and moves it into the result at its ANSWER: line. Reader::end must run after the last
 * line, since only then does a question still open count as an error. The first error stops the
 * reading and empties the question list, so a caller gets either questions or a message.
 */
#include "aikenread.h"

#include <string_view>

namespace
{

// Returns a view into the caller's characters, so it is valid only as long as they are. A blank
// line gives an empty view.
std::string_view trimmed(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t\v\f");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = line.find_last_not_of(" \t\v\f");
    return line.substr(first, last - first + 1);
}

// "A. text", "A) text", "A." or "A)": the letter's index and the text.
bool optionLine(std::string_view line, std::size_t* letter, std::string_view* text)
{
    // The size test comes first because line[1] is read after it.
    if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z' || (line[1] != '.' && line[1] != ')'))
        return false;
    *letter = std::size_t(line[0] - 'A');
    *text = trimmed(line.substr(2));
    return true;
}

std::string at(std::size_t line)
{
    return "Line " + std::to_string(line) + ": ";
}

class Reader
{
public:
    explicit Reader(AikenRead& read) : m_read(read) {}

    // False once the file is known to be wrong (m_read.error says why).
    bool line(std::size_t number, std::string_view text);
    bool end(std::size_t lastLine);

private:
    // Always returns false, so a caller can record the error and stop in one return statement.
    bool fail(std::size_t number, const std::string& why)
    {
        m_read.error = at(number) + why;
        return false;
    }
    bool noAnswerLine(std::size_t number)
    {
        return fail(number, "the question that starts on line " + std::to_string(m_start) +
                                " has no ANSWER: line.");
    }

    AikenRead& m_read;
    // The question being built; it reaches m_read only once its key is known.
    AikenQuestion m_question;
    // Where each option letter of the question is, or npos.
    std::vector<std::size_t> m_letters = std::vector<std::size_t>(26, std::string::npos);
    std::size_t m_start = 0; // the question's first line; 0 between questions
};

bool Reader::line(std::size_t number, std::string_view raw)
{
    const std::string_view text = trimmed(raw);
    if (text.empty()) {
        return true;
    }
    std::size_t letter = 0;
    std::string_view optionText;
    if (text.rfind("ANSWER:", 0) == 0) {
        if (m_start == 0)
            return fail(number, "an ANSWER: line without a question before it.");
        const std::string_view key = trimmed(text.substr(7));
        if (key.size() != 1 || key[0] < 'A' || key[0] > 'Z')
            return fail(number, "ANSWER: must be followed by one capital letter, A to Z.");
        // Letters may skip or come out of order: with options A and C, m_letters[2] is 1, so
        // "ANSWER: C" gives right = 1.
        const std::size_t index = m_letters[std::size_t(key[0] - 'A')];
        if (index == std::string::npos)
            return fail(number, "the answer " + std::string(key) + " is not an option of the " +
                                    "question that starts on line " + std::to_string(m_start) +
                                    ".");
        m_question.right = index;
        m_read.questions.push_back(std::move(m_question));
        // A moved-from question has unspecified contents, so it is reset before the next one
        // starts.
        m_question = {};
        m_letters.assign(26, std::string::npos);
        m_start = 0;
        return true;
    }
    if (optionLine(text, &letter, &optionText)) {
        if (m_start == 0)
            return fail(number, "an option without a question before it.");
        if (m_letters[letter] != std::string::npos)
            return fail(number,
                        "the option " + std::string(1, char('A' + letter)) + " is given twice.");
        // The size before the append is the index the new option gets.
        m_letters[letter] = m_question.options.size();
        m_question.options.emplace_back(optionText);
        return true;
    }
    if (m_start == 0) {
        m_start = number;
        m_question.text = text;
        return true;
    }
    // More text after the options: the question ended without its key.
    if (!m_question.options.empty())
        return noAnswerLine(number);
    m_question.text += "\r\n";
    m_question.text += text;
    return true;
}

bool Reader::end(std::size_t lastLine)
{
    if (m_start != 0)
        return noAnswerLine(lastLine);
    return true;
}

} // namespace

AikenRead ReadAiken(const std::string& data, std::size_t maxLine)
{
    AikenRead read;
    Reader reader(read);
    std::string_view rest = data;
    if (rest.rfind("\xEF\xBB\xBF", 0) == 0)
        rest.remove_prefix(3);
    // Counted from 1, which leaves 0 free to mean "no open question" in m_start.
    std::size_t number = 0;
    while (!rest.empty()) {
        ++number;
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        // Measured before trimming, so spaces at the ends count too.
        if (line.size() > maxLine) {
            read.error =
                at(number) + "the line is longer than " + std::to_string(maxLine) + " bytes.";
            read.questions.clear();
            return read;
        }
        if (!reader.line(number, line)) {
            read.questions.clear();
            return read;
        }
        if (end == std::string_view::npos)
            break;
        // CR LF is taken as one break; as two, it would add an empty line and put later line
        // numbers in messages off.
        const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
        rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    if (!reader.end(number))
        read.questions.clear();
    return read;
}
