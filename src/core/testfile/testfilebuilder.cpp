#include "testfile/testfilebuilder.h"

#include "testfile/booltext.h"
#include "testfile/utf8text.h"

#include <algorithm>

namespace
{

bool toBool(QByteArrayView text, bool* value, QString* error)
{
    // The words this program writes, without a trip through QString.
    if (text == "True" || text == "False") {
        *value = text.size() == 4;
        return true;
    }
    // Plain decimal digits ("1", "0", as other programs write flags): a number
    // whatever the locale, which is not zero when any of its digits is not.
    if (!text.isEmpty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        *value = std::any_of(text.begin(), text.end(), [](char c) { return c != '0'; });
        return true;
    }
    const QString string = QString::fromUtf8(text);
    const std::optional<bool> read = TextToBool(string);
    if (!read) {
        *error = QStringLiteral("'%1' is not a valid boolean value").arg(string);
        return false;
    }
    *value = *read;
    return true;
}

// Sets bytes to text, keeping its buffer.
void assign(std::string& bytes, QByteArrayView text)
{
    bytes.assign(text.data(), size_t(text.size()));
}

QByteArrayView view(const std::string& bytes)
{
    return {bytes.data(), qsizetype(bytes.size())};
}

} // namespace

TestFileRead TestFileBuilder::take()
{
    return std::move(m_read);
}

void TestFileBuilder::stop(TestFileEnd end, const QString& error)
{
    m_read.end = end;
    m_read.error = error;
    m_stopped = true;
    if (m_reader)
        m_reader->stopReporting();
}

void TestFileBuilder::elementStarted(int depth, const XML_Char** attributes)
{
    if (m_stopped)
        return;
    switch (depth) {
    case 1:
        if (const XML_Char* title = XmlNodeReader::attribute(attributes, "title")) {
            m_rootHasTitle = true;
            m_rootTitle = TextFromUtf8(title);
        }
        break;
    case 2:
        rootChild(true, attributes);
        break;
    case 3:
        questionChild(true);
        break;
    case 4:
        ++m_answerParts;
        m_partChildren = 0;
        m_partIsText = false;
        assign(m_partText, {});
        break;
    default: // a child of an answer's part: an element is no text
        ++m_partChildren;
        m_partIsText = false;
        break;
    }
}

void TestFileBuilder::nodeRead(int depth, XmlNodeKind kind, QByteArrayView value)
{
    if (m_stopped)
        return;
    switch (depth) {
    case 2:
        rootChild(false, nullptr);
        break;
    case 3:
        questionChild(false);
        break;
    case 4:
        ++m_answerParts;
        answerPart(true, value);
        break;
    default:
        if (++m_partChildren == 1 && (kind == XmlNodeKind::Text || kind == XmlNodeKind::CData)) {
            m_partIsText = true;
            assign(m_partText, value);
        } else {
            m_partIsText = false;
        }
        break;
    }
}

void TestFileBuilder::elementEnded(int depth)
{
    if (m_stopped)
        return;
    switch (depth) {
    case 1:
        if (m_keepEmpty && !m_read.hasTitle) {
            m_read.hasTitle = true;
            m_read.title = m_rootHasTitle ? m_rootTitle : UntitledTestTitle();
        }
        stop(m_read.hasTitle ? TestFileEnd::Complete : TestFileEnd::NoQuestions);
        break;
    case 2:
        if (m_questChildren == 0 && m_keepEmpty && m_questHasText)
            m_read.quests.emplace_back(std::move(m_questText));
        else if (m_questChildren == 0)
            stop(TestFileEnd::QuestionWithoutAnswers);
        break;
    case 3:
        answerEnded();
        break;
    case 4:
        // An element's text: empty without children, else its only child's
        // when that is a text or CDATA section.
        if (m_partChildren == 0)
            answerPart(true, {});
        else
            answerPart(m_partChildren == 1 && m_partIsText, view(m_partText));
        break;
    default:
        break;
    }
}

void TestFileBuilder::rootChild(bool element, const XML_Char** attributes)
{
    // The root has children: the title counts, and the questions begin.
    if (!m_read.hasTitle) {
        m_read.hasTitle = true;
        m_read.title = m_rootHasTitle ? m_rootTitle : UntitledTestTitle();
    }
    ++m_questNumber;
    // A node other than an element holds nothing, like a question without answers.
    if (!element) {
        stop(TestFileEnd::QuestionWithoutAnswers);
        return;
    }
    const XML_Char* text = XmlNodeReader::attribute(attributes, "questtext");
    m_questHasText = text != nullptr;
    m_questText = text ? TextFromUtf8(text) : QString();
    m_questChildren = 0;
    m_answerNumber = 0;
}

void TestFileBuilder::questionChild(bool element)
{
    if (m_questChildren++ == 0) {
        // The question has content: now it needs its text.
        if (!m_questHasText) {
            stop(TestFileEnd::Failed,
                 QStringLiteral("Question %1 has no \"questtext\" attribute, so it has no text.")
                     .arg(m_questNumber));
            return;
        }
        m_read.quests.emplace_back(std::move(m_questText));
    }
    ++m_answerNumber;
    m_answerParts = 0;
    if (!element)
        answerEnded(); // a text or comment as an answer holds nothing
}

void TestFileBuilder::answerPart(bool single, QByteArrayView text)
{
    // The first part is the answer's text, the last its flag; one part is both.
    Part& part = m_answerParts == 1 ? m_first : m_last;
    part.single = single;
    assign(part.text, text);
}

void TestFileBuilder::answerEnded()
{
    if (m_answerParts == 0) {
        stop(TestFileEnd::Failed,
             QStringLiteral("Answer %1 of question %2 holds neither a text nor a right flag.")
                 .arg(m_answerNumber)
                 .arg(m_questNumber));
        return;
    }
    const Part& flag = m_answerParts == 1 ? m_first : m_last;
    if (!m_first.single || !flag.single) {
        stop(TestFileEnd::Failed, QStringLiteral("Element does not contain a single text node"));
        return;
    }
    bool right = false;
    QString error;
    if (!toBool(view(flag.text), &right, &error)) {
        stop(TestFileEnd::Failed, error);
        return;
    }
    m_read.quests.back().Answers.emplace_back(TextFromUtf8(view(m_first.text)), right);
}
