/*
 * Reads a file within a byte limit, lets a format's own reader turn it into a test and passes that
 * test to the host. ImportFile drives this: it loads the content, calls the reader with an
 * ImportedTest to fill, and ends with handOver. While it is filled, the ImportedTest cleans the
 * texts, checks them against the import limits and remembers the first error, after which further
 * additions are ignored. The sink hears nothing until handOver, so a failed import reaches it as a
 * single error and never as half a test. MarkLoss words what is lost when percentage marks become
 * right or wrong.
 */
#include "importtest.h"

#include "textutil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vkp
{

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Puts a comma wherever the number of digits still to come is a multiple of three: 1234567 becomes
// 1,234,567.
std::string numberText(unsigned long long n)
{
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Whether text is valid UTF-8 without the control characters XmlSafe drops.
bool alreadySafe(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b >= 0x20 && b < 0x80) {
            ++i;
            continue;
        }
        if (b < 0x20) {
            if (b != '\t' && b != '\n' && b != '\r')
                return false;
            ++i;
            continue;
        }
        // Only the common, certainly valid two- and three-byte forms pass
        // here; anything else takes the careful way.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        // E0 may start an overlong form, ED a surrogate and EF the noncharacters U+FFFE and
        // U+FFFF, so those lead bytes are left to XmlSafe.
        if (b >= 0xE1 && b <= 0xEC && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
            (p[i + 2] & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        return false;
    }
    return true;
}

// Whether every line break in text is already CR LF.
bool crLfOnly(const std::string& text)
{
    // Steps over two characters after a good pair, so its LF is not mistaken for a lone one.
    for (std::size_t i = text.find_first_of("\r\n"); i != std::string::npos;
         i = text.find_first_of("\r\n", i + 2)) {
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n')
            return false;
    }
    return true;
}

// The text as the sink takes it: valid UTF-8, CR LF line breaks, trimmed.
std::string cleanText(const std::string& text)
{
    // Most of the cost is avoided for texts that are fine as they stand; both rewriting steps run
    // only where a check fails.
    std::string clean = alreadySafe(text) ? text : XmlSafe(text);
    if (!crLfOnly(clean))
        clean = CrLfText(clean);
    std::size_t begin = 0;
    std::size_t end = clean.size();
    while (begin < end && isSpace(clean[begin]))
        ++begin;
    while (end > begin && isSpace(clean[end - 1]))
        --end;
    if (begin > 0 || end < clean.size())
        return clean.substr(begin, end - begin);
    return clean;
}

} // namespace

// Trims like cleanText but changes nothing inside the text. Text of white space alone gives an
// empty string.
std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string QuestionLabel(unsigned long position, const std::string& nameOrText)
{
    std::string label = "Question " + std::to_string(position);
    const std::string words = FirstWords(XmlSafe(nameOrText), 40);
    if (!words.empty())
        label += " (" + words + ")";
    return label;
}

std::string SizeText(unsigned long long bytes)
{
    // Only whole megabytes are shortened, so the figure is exact: 2097152 gives "2 MB", 1500000
    // gives "1,500,000 bytes".
    if (bytes >= 1048576 && bytes % 1048576 == 0)
        return numberText(bytes / 1048576) + " MB";
    return numberText(bytes) + " bytes";
}

void ImportedTest::setTitle(const std::string& title)
{
    if (failed())
        return;
    std::string text = cleanText(title);
    // The size counted is that of the cleaned text, which is what the host will get.
    if (!fits(m_tally.countTitle(text.size()), [] { return std::string("The title"); }))
        return;
    m_title = text;
    // Kept apart from the text, so a title that is empty after cleaning is still handed over as
    // set.
    m_hasTitle = true;
}

// Turns the outcome of a count into true or a recorded error. what is a function so that the label
// is built only when a text is too long, not for every question and answer.
bool ImportedTest::fits(ImportLimit limit, const std::function<std::string()>& what)
{
    // The host's own count (importlimits.h), in the words of a reader that
    // names the file's questions and answers by their place in the test.
    switch (limit) {
    case ImportLimit::None:
        return true;
    case ImportLimit::Text:
        fail(what() + " is longer than " + SizeText(VORKEL_IMPORT_MAX_TEXT) +
             ", the most a text of a test may hold.");
        break;
    case ImportLimit::Total:
        fail("The texts of the file come to more than " + SizeText(VORKEL_IMPORT_MAX_TOTAL) +
             ", the most a test may hold.");
        break;
    case ImportLimit::Questions:
        fail("The file holds more than " + numberText(VORKEL_IMPORT_MAX_QUESTIONS) +
             " questions, the most a test may hold.");
        break;
    case ImportLimit::AllAnswers:
        fail("The file holds more than " + numberText(VORKEL_IMPORT_MAX_ALL_ANSWERS) +
             " answers, the most a test may hold.");
        break;
    case ImportLimit::AnswersOfQuestion:
        // The question was stored before its answers, so the number of questions is also its
        // position counted from 1.
        fail("The question " + std::to_string(m_questions.size()) + " of the test has more than " +
             numberText(VORKEL_IMPORT_MAX_ANSWERS) + " answers, the most a question may hold.");
        break;
    case ImportLimit::AnswerBeforeQuestion:
    case ImportLimit::Notes:
        // Never counted here: an answer needs a question, and notes are
        // summed up instead (note()).
        fail("The file cannot be imported.");
        break;
    }
    return false;
}

bool ImportedTest::addQuestion(const std::string& text)
{
    if (failed())
        return false;
    std::string clean = cleanText(text);
    const std::size_t position = m_questions.size() + 1;
    // Counted before the text is moved into the list, so a refused question leaves the list
    // unchanged.
    if (!fits(m_tally.countQuestion(clean.size()), [position] {
            return "The text of question " + std::to_string(position) + " of the test";
        }))
        return false;
    m_questions.push_back({std::move(clean), {}});
    return true;
}

bool ImportedTest::addAnswer(const std::string& text, bool right)
{
    // An answer without a question is refused without recording an error; the caller sees it only
    // in the result.
    if (failed() || m_questions.empty())
        return false;
    ImportedQuestion& q = m_questions.back();
    std::string clean = cleanText(text);
    const std::size_t position = q.answers.size() + 1;
    const std::size_t question = m_questions.size();
    if (!fits(m_tally.countAnswer(clean.size()), [position, question] {
            return "The text of answer " + std::to_string(position) + " of question " +
                   std::to_string(question) + " of the test";
        }))
        return false;
    q.answers.push_back({std::move(clean), right});
    return true;
}

void ImportedTest::note(const std::string& line)
{
    if (failed())
        return;
    // Keeps one place free for the summary line handOver adds: with a limit of 100, 99 notes are
    // stored and later ones are just counted.
    if (m_notes.size() + 1 >= VORKEL_IMPORT_MAX_NOTES) {
        ++m_notesLeftOut;
        return;
    }
    std::string text = XmlSafe(JoinLines(line, " "));
    if (text.size() > 4096)
        text = text.substr(0, 4096);
    // The cut above counts bytes and may split a UTF-8 character, hence the second pass.
    m_notes.push_back(XmlSafe(text));
}

void ImportedTest::fail(const std::string& message)
{
    // The first error wins, as later ones may merely follow from it.
    if (m_error.empty())
        m_error = message.empty() ? std::string("The file cannot be imported.") : message;
}

// Returns 0 when the test was handed over and 1 otherwise. It changes nothing in the test itself.
int ImportedTest::handOver(const VorkelImportSink* sink) const
{
    if (!sink)
        return 1;
    if (failed()) {
        sink->fail(sink->context, m_error.c_str());
        return 1;
    }
    if (m_hasTitle)
        sink->set_title(sink->context, m_title.c_str());
    for (const ImportedQuestion& q : m_questions) {
        sink->add_question(sink->context, q.text.c_str());
        // add_answer is given no question number, so the answers must directly follow their
        // question.
        for (const ImportedAnswer& a : q.answers)
            sink->add_answer(sink->context, a.text.c_str(), a.right ? 1 : 0);
    }
    for (const std::string& line : m_notes)
        sink->note(sink->context, line.c_str());
    if (m_notesLeftOut > 0) {
        const std::string more =
            "... and " + numberText(m_notesLeftOut) + " more things that were left out.";
        sink->note(sink->context, more.c_str());
    }
    return 0;
}

bool ReadImportFile(const char* path, unsigned long long maxBytes, std::string* content,
                    std::string* error)
{
    content->clear();
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = std::string("Cannot open the file: ") + std::strerror(errno);
        return false;
    }
    struct stat info {
    };
    // Opening a folder for reading can succeed and only the read would fail, so it is caught here
    // with a clearer message.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        *error = "Cannot open the file: it is a folder.";
        return false;
    }
    // Refuses a file known to be too large before any of it is read.
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        *error = "The file is larger than " + SizeText(maxBytes) + ", more than can be imported.";
        return false;
    }
    if (info.st_size > 0)
        content->reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal arrived before any data was read; the read is simply repeated.
            if (errno == EINTR)
                continue;
            *error = std::string("Cannot read the file: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        content->append(buffer, static_cast<std::size_t>(n));
        // Needed besides the first check, because a file may grow meanwhile or, like those in
        // /proc, report a size of 0.
        if (content->size() > maxBytes) {
            ::close(fd);
            *error =
                "The file is larger than " + SizeText(maxBytes) + ", more than can be imported.";
            return false;
        }
    }
    ::close(fd);
    return true;
}

} // namespace vkp

namespace vkp
{

// Returns an empty string when nothing is lost. Marks of exactly 0 play no part.
std::string MarkLoss(const std::vector<double>& percents)
{
    std::vector<double> right;
    bool negative = false;
    for (double p : percents) {
        if (p > 0)
            right.push_back(p);
        else if (p < 0)
            negative = true;
    }
    if (right.size() >= 2) {
        double sum = 0;
        double least = right.front();
        double most = right.front();
        for (double p : right) {
            sum += p;
            least = p < least ? p : least;
            most = p > most ? p : most;
        }
        // Equal shares of 100 are how several right answers are written, so nothing is lost. The
        // tolerance admits rounding: three times 33.333 is 99.999. Shares of 60 and 40 also sum to
        // 100 but differ by 20, so they count as partial credit.
        if (sum > 99.9 && sum < 100.1 && most - least < 0.01)
            return {};
        return "partial credit dropped (every answer worth more than 0% is right)";
    }
    std::string loss;
    // A single right answer at 100 loses nothing, one at 50 does. With 50 and -50 both messages
    // appear, joined by a semicolon.
    if (right.size() == 1 && (right.front() < 99.99 || right.front() > 100.01))
        loss = "partial credit dropped (the answer worth more than 0% is right)";
    if (negative) {
        if (!loss.empty())
            loss += "; ";
        loss += "negative marks of wrong answers dropped";
    }
    return loss;
}

} // namespace vkp

namespace vkp
{

int ImportFile(const char* path, const VorkelImportSink* sink, unsigned long long maxBytes,
               void (*read)(const std::string& content, ImportedTest& test))
{
    if (!sink || sink->version < 1)
        return 1;
    ImportedTest test;
    std::string content;
    std::string error;
    // With a null path ReadImportFile is not called and error stays empty, which selects the other
    // message.
    if (!path || !ReadImportFile(path, maxBytes, &content, &error))
        test.fail(error.empty() ? std::string("No file was given.") : error);
    else
        read(content, test);
    return test.handOver(sink);
}

} // namespace vkp
