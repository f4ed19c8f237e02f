/*
 * Turns GIFT text into questions and answers of an ImportedTest. GiftReader cuts the text into
 * blocks at blank lines, and each block passes through block() to question(), which finds the
 * braces, decides the kind of question and adds it or notes it as left out. Offsets into the
 * block's text are kept throughout, so that an error can name its file line. A syntax error fails
 * the test and ends the reading, while a loss or an unsupported question only adds a note.
 */
#include "giftimport.h"

#include "htmltext.h"

#include <cstdlib>
#include <vector>

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isBlankLine(const std::string& text, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i)
        if (!isSpace(text[i]))
            return false;
    return true;
}

// The part of the file a question is read from: its lines joined with LF
// (comment lines left empty), and the file line each of them starts on.
struct Block {
    std::string text;
    std::vector<std::size_t> lineStarts; // offsets in text
    unsigned long firstLine = 0;

    // Binary search for the last line that starts at or before offset. With firstLine 10 and
    // starts 0, 8 and 15, offset 9 lies in the second line, so the result is 11. Comment lines
    // keep their place as empty lines, which keeps this count true to the file.
    unsigned long lineAt(std::size_t offset) const
    {
        std::size_t lo = 0;
        std::size_t hi = lineStarts.size();
        while (hi - lo > 1) {
            const std::size_t mid = (lo + hi) / 2;
            if (lineStarts[mid] <= offset)
                lo = mid;
            else
                hi = mid;
        }
        return firstLine + lo;
    }
};

// How a GIFT text is written: [html], [moodle] (the default), [plain] or
// [markdown].
enum class Format { Moodle, Html, Plain, Markdown };

// Reads a format tag at the start of text (after white space), removing it.
bool takeFormat(std::string& text, Format* format)
{
    // Without a known tag text stays as it was, white space included, and format keeps the value
    // the caller put in as the default.
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    static const struct {
        const char* tag;
        Format format;
    } tags[] = {{"[html]", Format::Html},
                {"[moodle]", Format::Moodle},
                {"[plain]", Format::Plain},
                {"[markdown]", Format::Markdown}};
    for (const auto& t : tags) {
        if (text.compare(i, std::char_traits<char>::length(t.tag), t.tag) == 0) {
            *format = t.format;
            text.erase(0, i + std::char_traits<char>::length(t.tag));
            return true;
        }
    }
    return false;
}

// The escapes \~ \= \# \{ \} \: \\ and \n decoded; any other backslash stays.
std::string unescaped(const std::string& text)
{
    // Reading left to right and skipping both characters of an escape keeps pairs apart: two
    // backslashes followed by n give one backslash and the letter n, not a line break.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            switch (next) {
            case '~':
            case '=':
            case '#':
            case '{':
            case '}':
            case ':':
            case '\\':
                out += next;
                ++i;
                continue;
            case 'n':
                out += '\n';
                ++i;
                continue;
            default:
                break;
            }
        }
        out += c;
    }
    return out;
}

// The first unescaped c in text[from, to), or npos.
std::size_t findUnescaped(const std::string& text, char c, std::size_t from, std::size_t to)
{
    // A backslash hides whatever character follows it, so from must not point at the second half
    // of an escape.
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] == c)
            return i;
    }
    return std::string::npos;
}

// The same search for a string, which must lie wholly before to. In a\::b:: the search for "::"
// skips the escaped colon at 2, finds ":b" at 3 and matches at 5.
std::size_t findUnescaped(const std::string& text, const char* s, std::size_t from, std::size_t to)
{
    const std::size_t len = std::char_traits<char>::length(s);
    for (std::size_t i = from; i + len <= to; ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text.compare(i, len, s) == 0)
            return i;
    }
    return std::string::npos;
}

// Reads one file into m_test, which it only refers to and which must outlive it. The methods
// report failure through m_test.failed(), so a caller checks that before going on.
class GiftReader
{
public:
    explicit GiftReader(vkp::ImportedTest& test) : m_test(test) {}
    void read(const std::string& file);

private:
    void block(const Block& b);
    void question(const Block& b);
    bool syntaxError(const Block& b, std::size_t offset, const std::string& what);
    void leftOut(const std::string& label, const std::string& what);
    // A text of the question as plain text, its losses noted under label.
    static std::string plain(const std::string& raw, Format format, vkp::HtmlLosses* losses);
    void multipleChoice(const Block& b, std::size_t begin, std::size_t end, Format format,
                        std::vector<std::string>* losses);

    vkp::ImportedTest& m_test;
    // Counts descriptions and left-out questions too, so that the number in a label matches the
    // place in the file; category blocks are not counted.
    unsigned long m_position = 0; // questions of the file so far
    bool m_categoryNoted = false;
    // Set once the first block ends, whatever it held, so a later block of comments cannot replace
    // the title.
    bool m_seenContent = false;
};

void GiftReader::read(const std::string& file)
{
    // A UTF-8 byte order mark is skipped; otherwise it would hide a "//" or "::" at the start of
    // the first line.
    std::size_t pos = 0;
    if (file.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    unsigned long line = 1;
    Block current;
    bool commentsOnly = true;
    std::string comments;
    // Ends the current block and resets the state for the next one. With several blank lines in a
    // row lineStarts is empty and nothing happens.
    const auto finish = [&]() {
        if (current.lineStarts.empty())
            return;
        // A first block of nothing but comments, apart from what follows by a
        // blank line, holds the title.
        if (commentsOnly && !m_seenContent && !comments.empty())
            m_test.setTitle(comments);
        if (!commentsOnly)
            block(current);
        m_seenContent = true;
        current = Block();
        commentsOnly = true;
        comments.clear();
    };
    while (pos < file.size() && !m_test.failed()) {
        std::size_t end = pos;
        while (end < file.size() && file[end] != '\n' && file[end] != '\r')
            ++end;
        // LF, CR LF and a lone CR each end one line, so the line numbers hold for all three.
        std::size_t next = end;
        if (next < file.size())
            next +=
                (file[next] == '\r' && next + 1 < file.size() && file[next + 1] == '\n') ? 2 : 1;
        if (isBlankLine(file, pos, end)) {
            finish();
        } else {
            // lineStarts, not text, tells whether the block has begun: after a leading comment
            // line text is still empty.
            if (current.lineStarts.empty())
                current.firstLine = line;
            else
                current.text += '\n';
            current.lineStarts.push_back(current.text.size());
            std::size_t first = pos;
            while (first < end && isSpace(file[first]))
                ++first;
            if (file.compare(first, 2, "//") == 0) {
                // A comment line: left empty in the block.
                std::string words = vkp::Trimmed(file.substr(first + 2, end - first - 2));
                if (!words.empty())
                    comments += (comments.empty() ? "" : " ") + words;
            } else {
                commentsOnly = false;
                current.text.append(file, pos, end - pos);
            }
        }
        pos = next;
        ++line;
    }
    // The last block may end with the file instead of a blank line.
    if (!m_test.failed())
        finish();
}

// offset counts in b.text, not in the file. The result is always false; the caller still has to
// return, since nothing here stops it.
bool GiftReader::syntaxError(const Block& b, std::size_t offset, const std::string& what)
{
    m_test.fail("Line " + std::to_string(b.lineAt(offset)) + ": " + what);
    return false;
}

void GiftReader::leftOut(const std::string& label, const std::string& what)
{
    m_test.note(label + ": " + what);
}

void GiftReader::block(const Block& b)
{
    std::size_t first = 0;
    while (first < b.text.size() && isSpace(b.text[first]))
        ++first;
    if (b.text.compare(first, 10, "$CATEGORY:") == 0) {
        // One note covers the whole file, quoting the first category met.
        if (!m_categoryNoted) {
            std::size_t end = b.text.find('\n', first);
            if (end == std::string::npos)
                end = b.text.size();
            m_test.note("Question categories are not kept: the questions of \"" +
                        vkp::Trimmed(b.text.substr(first + 10, end - first - 10)) +
                        "\" and any other category all come into the one test.");
            m_categoryNoted = true;
        }
        // Leaving before question() keeps the category out of m_position.
        return;
    }
    question(b);
}

// Escapes are decoded before the HTML is read, because GIFT also escapes characters inside tags,
// such as the = of an attribute. Only [html] goes through PlainFromHtml and can add losses; the
// other formats are just trimmed.
std::string GiftReader::plain(const std::string& raw, Format format, vkp::HtmlLosses* losses)
{
    const std::string text = unescaped(raw);
    if (format == Format::Html)
        return vkp::PlainFromHtml(text, losses);
    return vkp::Trimmed(text);
}

void GiftReader::question(const Block& b)
{
    const std::string& t = b.text;
    ++m_position;
    std::size_t pos = 0;
    while (pos < t.size() && isSpace(t[pos]))
        ++pos;
    std::string name;
    if (t.compare(pos, 2, "::") == 0) {
        // An escaped colon in the name does not close it.
        const std::size_t close = findUnescaped(t, "::", pos + 2, t.size());
        if (close == std::string::npos) {
            syntaxError(b, pos, "the question name that starts here is not closed with \"::\".");
            return;
        }
        name = vkp::Trimmed(unescaped(t.substr(pos + 2, close - pos - 2)));
        pos = close + 2;
    }
    const std::size_t open = findUnescaped(t, '{', pos, t.size());
    // Looks only before the opening brace, or through the whole rest when there is none.
    const std::size_t stray =
        findUnescaped(t, '}', pos, open == std::string::npos ? t.size() : open);
    if (stray != std::string::npos) {
        syntaxError(b, stray, "\"}\" without an opening \"{\" (write \\} for a brace in a text).");
        return;
    }
    std::string stem = t.substr(pos, open == std::string::npos ? std::string::npos : open - pos);
    Format format = Format::Moodle;
    // Takes the tag out of stem for good: stem is used again below for a missing-word question, in
    // the same format.
    takeFormat(stem, &format);
    vkp::HtmlLosses htmlLosses;
    std::string text = plain(stem, format, &htmlLosses);
    const std::string label = vkp::QuestionLabel(m_position, name.empty() ? text : name);
    if (open == std::string::npos) {
        leftOut(label, "a description without answers, left out.");
        return;
    }
    std::size_t close = std::string::npos;
    // Finds the closing brace. An unescaped "{" met first is an error, often a sign that the
    // previous answers were never closed, so the message names both lines.
    for (std::size_t i = open + 1; i < t.size(); ++i) {
        if (t[i] == '\\') {
            ++i;
            continue;
        }
        if (t[i] == '{') {
            syntaxError(b, i,
                        "\"{\" inside the answers that start on line " +
                            std::to_string(b.lineAt(open)) +
                            " (write \\{ for a brace in a text, and close the answers with "
                            "\"}\").");
            return;
        }
        if (t[i] == '}') {
            close = i;
            break;
        }
    }
    if (close == std::string::npos) {
        syntaxError(b, open, "the answers that start here are not closed with \"}\".");
        return;
    }
    // Both braces are looked for, so that a lone one after the answers is reported as well.
    const std::size_t again = findUnescaped(t, '{', close + 1, t.size());
    const std::size_t againClose = findUnescaped(t, '}', close + 1, t.size());
    if (again != std::string::npos || againClose != std::string::npos) {
        syntaxError(b, again != std::string::npos ? again : againClose,
                    "a second pair of braces in one question (separate questions with a blank "
                    "line; write \\{ and \\} for braces in a text).");
        return;
    }
    const std::string after = t.substr(close + 1);
    // Text on both sides of the answers: a missing word, shown as a gap.
    if (!vkp::Trimmed(after).empty()) {
        // The text is rebuilt from the raw parts, so the losses start afresh and are not counted
        // twice. "Paris is in {=France ~Spain} today" becomes "Paris is in _____ today".
        htmlLosses = vkp::HtmlLosses();
        text = plain(vkp::Trimmed(stem) + " _____ " + vkp::Trimmed(after), format, &htmlLosses);
    }

    // Which kind of question the answers make.
    std::size_t a = open + 1;
    std::size_t z = close;
    while (a < z && isSpace(t[a]))
        ++a;
    while (z > a && isSpace(t[z - 1]))
        --z;
    const std::string answers = t.substr(a, z - a);
    // The order matters: empty answers are ruled out before answers[0] is read. A matching
    // question needs both an unescaped "->" and an unescaped "=", as in "=cat -> animal".
    const char* kind = nullptr;
    if (answers.empty())
        kind = "an essay question";
    else if (answers[0] == '#')
        kind = "a numerical question";
    else if (findUnescaped(answers, "->", 0, answers.size()) != std::string::npos &&
             findUnescaped(answers, '=', 0, answers.size()) != std::string::npos)
        kind = "a matching question";
    if (kind) {
        leftOut(label, std::string(kind) + ", left out.");
        return;
    }

    std::vector<std::string> losses;
    if (!htmlLosses.empty())
        losses.push_back(htmlLosses.describe());
    // A question with a name but no text is asked by its name.
    if (text.empty())
        text = name;

    // True/false: T, TRUE, F or FALSE, with feedback after '#'.
    const std::size_t hash = findUnescaped(answers, '#', 0, answers.size());
    // Without a '#' hash is npos and the whole of answers is taken.
    std::string truth = vkp::Trimmed(answers.substr(0, hash));
    // Upper case for ASCII letters only, so "t" and "True" count as well.
    for (char& c : truth)
        c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    if (truth == "T" || truth == "TRUE" || truth == "F" || truth == "FALSE") {
        // Feedback marks with nothing but white space after them lose nothing: "T#" adds no note,
        // "T#Well done" does.
        if (hash != std::string::npos &&
            answers.find_first_not_of("# \t\r\n", hash) != std::string::npos)
            losses.push_back("feedback dropped");
        if (!m_test.addQuestion(text))
            return;
        const bool isTrue = truth[0] == 'T';
        m_test.addAnswer("True", isTrue);
        m_test.addAnswer("False", !isTrue);
    } else if (findUnescaped(answers, '~', 0, answers.size()) == std::string::npos) {
        // With '=' answers and no '~' there are no wrong answers to choose from.
        leftOut(label, "a short-answer question, left out.");
        return;
    } else {
        // The question has to be added first, as multipleChoice() only adds answers to it.
        if (!m_test.addQuestion(text))
            return;
        multipleChoice(b, a, z, format, &losses);
        if (m_test.failed())
            return;
    }
    if (!losses.empty()) {
        std::string line;
        for (const std::string& l : losses)
            line += (line.empty() ? "" : "; ") + l;
        m_test.note(label + ": " + line + ".");
    }
}

// begin and end are offsets in b.text rather than a copied string, so that syntaxError() can find
// the line. What is lost goes into losses, which question() joins into one note.
void GiftReader::multipleChoice(const Block& b, std::size_t begin, std::size_t end, Format format,
                                std::vector<std::string>* losses)
{
    const std::string& t = b.text;
    // General feedback after "####" goes.
    const std::size_t general = findUnescaped(t, "####", begin, end);
    if (general != std::string::npos) {
        if (!vkp::Trimmed(t.substr(general + 4, end - general - 4)).empty())
            losses->push_back("general feedback dropped");
        end = general;
    }
    // Each answer starts at an unescaped '=' or '~'.
    std::vector<std::size_t> starts;
    for (std::size_t i = begin; i < end; ++i) {
        if (t[i] == '\\') {
            ++i;
            continue;
        }
        if (t[i] == '=' || t[i] == '~')
            starts.push_back(i);
    }
    // starts can be empty although question() saw a '~', when that one stood in the general
    // feedback. Any text before the first mark is an error too.
    if (starts.empty() || !isBlankLine(t, begin, starts.front())) {
        syntaxError(b, begin, "an answer that does not start with \"=\" (right) or \"~\" (wrong).");
        return;
    }
    std::vector<double> percents;
    // One flag for all answers, so the loss is noted once per question.
    bool feedback = false;
    vkp::HtmlLosses htmlLosses;
    struct Answer {
        std::string text;
        double percent;
    };
    std::vector<Answer> read;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t from = starts[k] + 1;
        const std::size_t to = k + 1 < starts.size() ? starts[k + 1] : end;
        std::string body = t.substr(from, to - from);
        // The mark gives the default weight, which a %N% after it replaces: "~%50%Rome" is read as
        // 50 with the text "Rome".
        double percent = t[starts[k]] == '=' ? 100 : 0;
        // A weight: %N% with N a number, possibly negative or with a fraction.
        std::size_t w = 0;
        while (w < body.size() && isSpace(body[w]))
            ++w;
        if (w < body.size() && body[w] == '%') {
            const std::size_t closing = body.find('%', w + 1);
            if (closing != std::string::npos) {
                std::string number = body.substr(w + 1, closing - w - 1);
                // A decimal comma is accepted: "33,3" is read as 33.3.
                for (char& c : number)
                    c = c == ',' ? '.' : c;
                char* stop = nullptr;
                const double value = std::strtod(number.c_str(), &stop);
                // strtod must use up the whole number, and the character check keeps out forms it
                // would also take, such as "inf", "1e2" or hexadecimal. Anything else between
                // percent signs stays in the answer's text.
                if (!number.empty() && stop && *stop == '\0' &&
                    number.find_first_not_of("-+.0123456789") == std::string::npos) {
                    percent = value;
                    body.erase(0, closing + 1);
                }
            }
        }
        // Done after the weight and before the format tag, so that only the answer's own text
        // reaches plain().
        const std::size_t fb = findUnescaped(body, '#', 0, body.size());
        if (fb != std::string::npos) {
            if (!vkp::Trimmed(body.substr(fb + 1)).empty())
                feedback = true;
            body.erase(fb);
        }
        // An answer without its own tag has the question's format.
        Format answerFormat = format;
        takeFormat(body, &answerFormat);
        read.push_back({plain(body, answerFormat, &htmlLosses), percent});
        percents.push_back(percent);
    }
    // Any weight above 0 makes an answer right: 50, 50 and -100 give two right answers and a wrong
    // one. Answers are added in file order until the test refuses one.
    for (const Answer& r : read)
        if (!m_test.addAnswer(r.text, r.percent > 0))
            return;
    const std::string marks = vkp::MarkLoss(percents);
    if (!marks.empty())
        losses->push_back(marks);
    if (feedback)
        losses->push_back("feedback dropped");
    if (!htmlLosses.empty())
        losses->push_back(htmlLosses.describe() + " in the answers");
}

} // namespace

void ReadGift(const std::string& text, vkp::ImportedTest& test)
{
    // A new reader for each call, so question numbers and the title state start afresh.
    GiftReader(test).read(text);
}
