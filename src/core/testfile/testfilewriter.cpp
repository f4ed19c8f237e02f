// The file's layout is fixed (the declaration, CR LF line ends, two spaces per
// nesting level, a text-only element on one line), so the file is written
// directly, escaped as it goes into one buffer. Line breaks inside texts are
// written as character references: no raw CR or LF ever stands inside
// content, so they come back exactly as typed.
//
// A save hands the buffer to the file each time it holds a megabyte: a
// buffer as large as the file would be fresh memory, page by page, and
// taking those pages from the system costs several times what making the
// file's bytes does. Every text is checked first, so that a text a test file
// cannot hold stops the save before the file is touched.
#include "testfile/testfile.h"

#include "testfile/outputfile.h"
#include "testfile/xmlescape.h"

namespace
{

using Context = XmlEscapedWriter::Context;

// Where a text stands in the test, named only when a save fails on it: the
// title (question 0), a question's text (answer 0) or an answer's text,
// counted from 1.
struct Where {
    qsizetype question = 0;
    qsizetype answer = 0;

    QString name() const
    {
        if (question == 0)
            return QStringLiteral("The title");
        if (answer == 0)
            return QStringLiteral("Question %1").arg(question);
        return QStringLiteral("Answer %1 of question %2").arg(answer).arg(question);
    }
};

// Says which character at which place a test file cannot hold; false.
bool unwritable(QStringView text, qsizetype bad, Where where, QString* error)
{
    *error =
        QStringLiteral("%1 contains the character U+%2, which a test file cannot hold; "
                       "nothing was saved.")
            .arg(where.name(),
                 QString::number(uint(text[bad].unicode()), 16).toUpper().rightJustified(4, u'0'));
    return false;
}

// Appends text; on a character XML cannot hold, says where it is and fails.
bool appendText(XmlEscapedWriter& out, QStringView text, Context context, Where where,
                QString* error)
{
    const qsizetype bad = out.append(text, context);
    return bad < 0 || unwritable(text, bad, where, error);
}

// Room for the whole file, so that the buffer is never grown (and copied) on
// the way: the markup, and three bytes per character of text, the most that
// UTF-8 takes for one. Escapes could need more; then the buffer grows. Pages
// of it that are never written cost nothing.
qsizetype expectedSize(const QString& title, const TQuests& quests)
{
    qsizetype size = 128 + 3 * title.size();
    for (const TQuest& q : quests) {
        size += 40 + 3 * q.Text.size();
        for (const TAnswer& a : q.Answers)
            size += 100 + 3 * a.Text.size();
    }
    return size;
}

// The test as a test file into out. With a sink, out is handed to it and
// emptied whenever it holds kChunk bytes or more, and at the end; without
// one, out holds the whole file. Fails on a text a test file cannot hold
// (error says which) or when the sink fails (error is left alone).
constexpr qsizetype kChunk = qsizetype(1) << 20;

bool writeTest(XmlEscapedWriter& out, const QString& title, const TQuests& quests,
               const ContentSink& sink, QString* error)
{
    out.appendRaw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                  "<testing title=\"");
    if (!appendText(out, title, Context::Attribute, Where{}, error))
        return false;
    if (quests.empty()) {
        out.appendRaw("\"/>\r\n");
        return !sink || sink(out.bytes());
    }
    out.appendRaw("\">\r\n");
    for (qsizetype q = 0; q < quests.size(); ++q) {
        const TQuest& quest = quests[q];
        out.appendRaw("  <quest questtext=\"");
        if (!appendText(out, quest.Text, Context::Attribute, Where{q + 1, 0}, error))
            return false;
        if (quest.Answers.empty()) {
            out.appendRaw("\"/>\r\n");
            continue;
        }
        out.appendRaw("\">\r\n");
        for (qsizetype a = 0; a < quest.Answers.size(); ++a) {
            const TAnswer& answer = quest.Answers[a];
            if (answer.Text.isEmpty()) {
                out.appendRaw("    <answer>\r\n      <answertext/>\r\n");
            } else {
                out.appendRaw("    <answer>\r\n      <answertext>");
                if (!appendText(out, answer.Text, Context::Text, Where{q + 1, a + 1}, error))
                    return false;
                out.appendRaw("</answertext>\r\n");
            }
            if (answer.IsRight)
                out.appendRaw("      <isright>True</isright>\r\n    </answer>\r\n");
            else
                out.appendRaw("      <isright>False</isright>\r\n    </answer>\r\n");
        }
        out.appendRaw("  </quest>\r\n");
        if (sink && out.size() >= kChunk) {
            if (!sink(out.bytes()))
                return false;
            out.clear();
        }
    }
    out.appendRaw("</testing>\r\n");
    return !sink || sink(out.bytes());
}

// Checks every text before anything is written.
bool checkTexts(const QString& title, const TQuests& quests, QString* error)
{
    auto check = [error](const QString& text, Where where) {
        const qsizetype bad = FirstUnwritableCharacter(text);
        return bad < 0 || unwritable(text, bad, where, error);
    };
    if (!check(title, Where{}))
        return false;
    for (qsizetype q = 0; q < quests.size(); ++q) {
        if (!check(quests[q].Text, Where{q + 1, 0}))
            return false;
        for (qsizetype a = 0; a < quests[q].Answers.size(); ++a)
            if (!check(quests[q].Answers[a].Text, Where{q + 1, a + 1}))
                return false;
    }
    return true;
}

} // namespace

bool TestFileBytes(const QString& title, const TQuests& quests, QByteArray* bytes, QString* error)
{
    XmlEscapedWriter out;
    out.reserve(expectedSize(title, quests));
    if (!writeTest(out, title, quests, nullptr, error))
        return false;
    *bytes = out.take();
    return true;
}

bool WriteTestFile(const QString& path, const QString& title, const TQuests& quests, QString* error)
{
    // A text that a test file cannot hold leaves the previous file as it was,
    // also where the file is written in place.
    if (!checkTexts(title, quests, error))
        return false;
    // How the file is replaced, or written in place, is SaveFileContent's.
    QString textError;
    const ContentWriter write = [&](const ContentSink& sink) {
        XmlEscapedWriter out;
        out.reserve(kChunk + kChunk / 4);
        return writeTest(out, title, quests, sink, &textError);
    };
    QString fileError;
    if (SaveFileContent(path, write, &fileError))
        return true;
    *error = textError.isEmpty() ? fileError : textError;
    return false;
}

bool WriteTestFile(const QString& path, const TestDocument& test, QString* error)
{
    return WriteTestFile(path, test.title(), test.quests()->quests(), error);
}
