/*
 * Turns a Moodle XML document into a test while it is being parsed. The start, text and end
 * handlers collect one question at a time in m_question, and the closing question tag hands it to
 * finishQuestion. That either adds the question with its answers to the test or notes why it was
 * left out, and sums up in one note what was lost from a question it kept. Nothing is carried from
 * one question to the next but the running number and the flag for the category note.
 */
#include "moodleimport.h"

#include "htmltext.h"
#include "textutil.h"
#include "xmlinput.h"

#include <cstdlib>
#include <vector>

namespace
{

struct Text {
    std::string text;
    std::string format; // "" when the element gives none
    // Counts the file elements that are direct children of the question text or of an answer.
    unsigned files = 0; // embedded <file> elements
};

struct Answer {
    Text text;
    std::string fraction;
    bool feedback = false; // feedback with some text
};

struct Question {
    std::string type;
    std::string name;
    Text text;
    std::vector<Answer> answers;
    std::vector<std::string> dropped; // feedback and hints, by kind, in order met
    std::string category;
};

// Keeps the order of first meeting, so three hints give one "hints dropped".
void addOnce(std::vector<std::string>& list, const std::string& item)
{
    for (const std::string& i : list)
        if (i == item)
            return;
    list.push_back(item);
}

// Words for a question type the test cannot hold.
std::string typeWords(const std::string& type)
{
    static const struct {
        const char* type;
        const char* words;
    } known[] = {
        {"shortanswer", "a short-answer question"},
        {"numerical", "a numerical question"},
        {"essay", "an essay question"},
        {"match", "a matching question"},
        {"description", "a description"},
        {"multianswer", "an embedded-answers (cloze) question"},
        {"calculated", "a calculated question"},
        {"calculatedsimple", "a calculated question"},
        {"calculatedmulti", "a calculated multiple-choice question"},
        {"randomsamatch", "a random short-answer matching question"},
        {"ddwtos", "a drag-and-drop into text question"},
        {"gapselect", "a select-missing-words question"},
        {"ordering", "an ordering question"},
    };
    for (const auto& k : known)
        if (type == k.type)
            return k.words;
    return type.empty() ? std::string("a question without a type")
                        : "a question of type \"" + type + "\"";
}

// The size of m_path is the depth of the current element, and the handlers go by it: quiz is 1,
// question 2, its children such as answer 3, their text 4, and the text of an answer's feedback 5.
class MoodleReader : public vkp::XmlInput
{
public:
    explicit MoodleReader(vkp::ImportedTest& test) : m_test(test) {}

protected:
    void start(const std::string& local, const std::string& ns,
               const XML_Char** attributes) override;
    void end(const std::string& local) override;
    void text(const XML_Char* text, int length) override;
    void outerComment(const XML_Char* text) override;

private:
    void finishQuestion();
    std::string plain(const Text& t, const std::string& inherited, vkp::HtmlLosses* losses);

    vkp::ImportedTest& m_test;
    std::vector<std::string> m_path; // local names of the open elements
    // Where character data goes, or null to ignore it. Set only while a text element is open; no
    // answer can be added during that time, so a growing answers vector cannot leave it dangling.
    std::string* m_capture = nullptr;
    bool m_inQuestion = false;
    bool m_rootSeen = false;
    bool m_titleSeen = false;
    bool m_categoryNoted = false;
    // Number of the current question, categories not counted.
    unsigned long m_position = 0;
    Question m_question;
    std::string m_feedback; // text of the feedback or hint being read
};

void MoodleReader::outerComment(const XML_Char* text)
{
    // A comment before the quiz holds the test's title.
    if (!m_rootSeen && !m_titleSeen) {
        // Only the first comment counts; later ones before the root are ignored.
        m_titleSeen = true;
        m_test.setTitle(text);
    }
}

void MoodleReader::start(const std::string& local, const std::string& ns,
                         const XML_Char** attributes)
{
    m_path.push_back(local);
    const std::size_t d = m_path.size();
    if (d == 1) {
        m_rootSeen = true;
        if (local != "quiz" || !ns.empty())
            stop("The file is not a Moodle XML quiz: its root element is <" + local +
                     ">, where a Moodle XML file has <quiz>.",
                 false);
        return;
    }
    if (d == 2) {
        if (local == "question") {
            m_inQuestion = true;
            // Starts afresh, so nothing of the question before shows through.
            m_question = Question();
            const char* type = attribute(attributes, "type");
            m_question.type = type ? type : "";
        }
        return;
    }
    if (!m_inQuestion)
        return;
    const std::string& parent = m_path[d - 2];
    if (d == 3) {
        if (local == "answer") {
            m_question.answers.emplace_back();
            const char* fraction = attribute(attributes, "fraction");
            m_question.answers.back().fraction = fraction ? fraction : "0";
            const char* format = attribute(attributes, "format");
            m_question.answers.back().text.format = format ? format : "";
        } else if (local == "questiontext") {
            const char* format = attribute(attributes, "format");
            m_question.text.format = format ? format : "";
        }
        return;
    }
    // A file stands beside the text element, not in it, so m_capture is null and the file's
    // content is not collected. Files elsewhere, such as in feedback, are noted without a count.
    if (local == "file") {
        if (d == 4 && parent == "questiontext")
            ++m_question.text.files;
        else if (d == 4 && parent == "answer" && !m_question.answers.empty())
            ++m_question.answers.back().text.files;
        else
            addOnce(m_question.dropped, "embedded files dropped");
        return;
    }
    if (local != "text")
        return;
    // Stays null for a text element in a place not listed here.
    m_capture = nullptr;
    if (d == 4 && parent == "name")
        m_capture = &m_question.name;
    else if (d == 4 && parent == "questiontext")
        m_capture = &m_question.text.text;
    else if (d == 4 && parent == "answer" && !m_question.answers.empty())
        m_capture = &m_question.answers.back().text.text;
    else if (d == 4 && parent == "category")
        m_capture = &m_question.category;
    else if (d == 4 || (d == 5 && parent == "feedback")) {
        // Depth 4 brings the text of the question's other children, such as generalfeedback or
        // hint. It is collected only to learn whether it is blank; end() judges it by the owner's
        // name.
        m_feedback.clear();
        m_capture = &m_feedback;
    }
}

void MoodleReader::text(const XML_Char* text, int length)
{
    // The parser may deliver one text in several pieces, hence append.
    if (m_capture)
        m_capture->append(text, std::size_t(length));
}

void MoodleReader::end(const std::string& local)
{
    const std::size_t d = m_path.size();
    if (m_capture == &m_feedback && local == "text" && d >= 4) {
        // Feedback, general feedback, hints and the like: dropped when they
        // say something.
        if (!vkp::Trimmed(m_feedback).empty()) {
            // The path still includes the text element itself: for quiz, question, hint, text d is
            // 4 and the owner is m_path[2], "hint".
            const std::string& owner = m_path[d - 2];
            // The exact names come first, because "generalfeedback" would also match the search
            // for "feedback" at the end.
            if (owner == "feedback" && d == 5 && !m_question.answers.empty())
                m_question.answers.back().feedback = true;
            else if (owner == "generalfeedback")
                addOnce(m_question.dropped, "general feedback dropped");
            else if (owner == "hint")
                addOnce(m_question.dropped, "hints dropped");
            else if (owner.find("feedback") != std::string::npos)
                addOnce(m_question.dropped, "feedback dropped");
        }
    }
    if (local == "text")
        m_capture = nullptr;
    if (d == 2 && m_inQuestion) {
        m_inQuestion = false;
        finishQuestion();
    }
    // Popped last, since the tests above need the depth with the closing element included.
    m_path.pop_back();
}

std::string MoodleReader::plain(const Text& t, const std::string& inherited,
                                vkp::HtmlLosses* losses)
{
    // The text's own format wins over the inherited one. Only "html" is converted; other formats
    // are kept as typed, apart from trimming.
    const std::string& format = t.format.empty() ? inherited : t.format;
    if (format == "html")
        return vkp::PlainFromHtml(t.text, losses);
    return vkp::Trimmed(t.text);
}

void MoodleReader::finishQuestion()
{
    Question& q = m_question;
    if (q.type == "category") {
        if (!m_categoryNoted) {
            m_categoryNoted = true;
            m_test.note("Question categories are not kept: the questions of \"" +
                        vkp::Trimmed(q.category) +
                        "\" and any other category all come into the one test.");
        }
        return;
    }
    // Counted before the type is checked, so questions left out use up a number too: after a
    // category, an essay is 1 and the multiple-choice question behind it 2.
    ++m_position;
    // Also what answers without a format of their own inherit.
    const std::string questionFormat =
        q.text.format.empty() ? std::string("moodle_auto_format") : q.text.format;
    vkp::HtmlLosses textLosses;
    const std::string text = plain(q.text, questionFormat, &textLosses);
    const std::string name = vkp::Trimmed(q.name);
    const std::string label = vkp::QuestionLabel(m_position, name.empty() ? text : name);
    if (q.type != "multichoice" && q.type != "truefalse") {
        m_test.note(label + ": " + typeWords(q.type) + ", left out.");
        return;
    }
    std::vector<std::string> losses;
    if (!textLosses.empty())
        losses.push_back(textLosses.describe());
    unsigned files = q.text.files;
    bool feedback = false;
    vkp::HtmlLosses answerLosses;
    std::vector<double> percents;
    struct Read {
        std::string text;
        bool right;
    };
    std::vector<Read> read;
    for (const Answer& a : q.answers) {
        const double percent = std::strtod(a.fraction.c_str(), nullptr);
        percents.push_back(percent);
        // A positive fraction makes an answer right, so 50 is right while 0 and -50 are wrong.
        read.push_back({plain(a.text, questionFormat, &answerLosses), percent > 0});
        files += a.text.files;
        feedback = feedback || a.feedback;
    }
    if (!m_test.addQuestion(text)) {
        stop(m_test.error(), false);
        return;
    }
    if (q.type == "truefalse") {
        // The answers "true" and "false", in the order True, False.
        bool trueRight = false;
        bool falseRight = false;
        // Only the marks are taken from the file; the answer texts are replaced by the fixed words
        // below, whatever order the file had.
        for (const Read& r : read) {
            std::string word = r.text;
            for (char& c : word)
                c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
            (word == "true" ? trueRight : falseRight) = r.right;
        }
        m_test.addAnswer("True", trueRight);
        m_test.addAnswer("False", falseRight);
    } else {
        for (const Read& r : read) {
            if (!m_test.addAnswer(r.text, r.right)) {
                stop(m_test.error(), false);
                return;
            }
        }
        // Works on the fractions as read, because the test itself keeps just right or wrong.
        const std::string marks = vkp::MarkLoss(percents);
        if (!marks.empty())
            losses.push_back(marks);
    }
    if (!answerLosses.empty())
        losses.push_back(answerLosses.describe() + " in the answers");
    if (files > 0)
        losses.push_back(files == 1 ? std::string("an embedded file left out")
                                    : std::to_string(files) + " embedded files left out");
    // Goes through addOnce because another feedback element of the question may have left the same
    // words already.
    if (feedback)
        addOnce(q.dropped, "feedback dropped");
    for (const std::string& d : q.dropped)
        losses.push_back(d);
    if (!losses.empty()) {
        // One line per question, such as "an embedded file left out; feedback dropped".
        std::string line;
        for (const std::string& l : losses)
            line += (line.empty() ? "" : "; ") + l;
        m_test.note(label + ": " + line + ".");
    }
}

} // namespace

void ReadMoodleXml(const std::string& document, vkp::ImportedTest& test)
{
    MoodleReader reader(test);
    std::string error;
    if (!reader.parse(document, &error))
        test.fail(error);
}
