// The file's layout: every line ends in CR LF, each nesting level indents by
// two spaces, and a text-only element stays on one line. Line breaks inside
// texts are written as character references: no raw CR or LF ever stands
// inside content, so they come back exactly as typed.
#include "testfile.h"

#include "booltext.h"
#include "crlfdevice.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace
{

// The first character XML 1.0 cannot hold, or -1: controls other than tab, CR
// and LF, U+FFFE, U+FFFF and unpaired surrogates.
qsizetype firstUnwritable(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c < 0x20) {
            if (c == u'\t' || c == u'\n' || c == u'\r')
                continue;
            return i;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < n && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            return i;
        }
        if ((c >= 0xDC00 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
            return i;
    }
    return -1;
}

bool checkWritable(const QString& text, const QString& where, QString* error)
{
    const qsizetype bad = firstUnwritable(text);
    if (bad < 0)
        return true;
    *error =
        QStringLiteral("%1 contains the character U+%2, which a test file cannot hold; "
                       "nothing was saved.")
            .arg(where,
                 QString::number(uint(text[bad].unicode()), 16).toUpper().rightJustified(4, u'0'));
    return false;
}

bool checkTest(const QString& title, const std::vector<std::unique_ptr<TQuest>>& quests,
               QString* error)
{
    if (!checkWritable(title, QStringLiteral("The title"), error))
        return false;
    for (size_t q = 0; q < quests.size(); ++q) {
        const TQuest& quest = *quests[q];
        if (!checkWritable(quest.Text, QStringLiteral("Question %1").arg(q + 1), error))
            return false;
        for (size_t a = 0; a < quest.Answers.size(); ++a) {
            const QString where = QStringLiteral("Answer %1 of question %2").arg(a + 1).arg(q + 1);
            if (!checkWritable(quest.Answers[a]->Text, where, error))
                return false;
        }
    }
    return true;
}

// Element content with CR and LF as character references.
void writeContent(QXmlStreamWriter& w, QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        if (i > start)
            w.writeCharacters(QString::fromRawData(text.data() + start, i - start));
        w.writeEntityReference(c == u'\r' ? QStringLiteral("#13") : QStringLiteral("#10"));
        start = i + 1;
    }
    if (start == 0) {
        if (!text.isEmpty()) // an empty text keeps the element empty: <answertext/>
            w.writeCharacters(text.toString());
    } else if (start < text.size())
        w.writeCharacters(text.sliced(start).toString());
}

enum class WriteResult { Written, DeviceFailed, NotEncodable };

// Writes the whole file to device; a device failure comes with its reason.
WriteResult writeTest(QIODevice* device, const QString& title,
                      const std::vector<std::unique_ptr<TQuest>>& quests, QString* failure)
{
    const QString quest = QStringLiteral("quest");
    const QString answer = QStringLiteral("answer");
    const QString answertext = QStringLiteral("answertext");
    const QString isright = QStringLiteral("isright");
    const QString questtext = QStringLiteral("questtext");
    const QString trueText = BoolToText(true);
    const QString falseText = BoolToText(false);

    // The writer's own formatting is the file's layout, with LF line ends; as
    // no text holds a raw LF, every LF it writes is a line end of the layout.
    CrLfDevice lines(device);
    QXmlStreamWriter w(&lines);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"), false);
    w.writeStartElement(QStringLiteral("testing"));
    // Attribute values get CR, LF and tab as character references from the
    // writer itself; element content needs writeContent.
    w.writeAttribute(QStringLiteral("title"), title);
    for (const auto& q : quests) {
        w.writeStartElement(quest);
        w.writeAttribute(questtext, q->Text);
        for (const auto& a : q->Answers) {
            w.writeStartElement(answer);
            w.writeStartElement(answertext);
            writeContent(w, a->Text);
            w.writeEndElement();
            w.writeTextElement(isright, a->IsRight ? trueText : falseText);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    if (!lines.finish()) {
        *failure = lines.failure();
        return WriteResult::DeviceFailed;
    }
    // checkTest has ruled out what the writer cannot encode.
    return w.hasError() ? WriteResult::NotEncodable : WriteResult::Written;
}

} // namespace

bool TestFileBytes(const QString& title, const std::vector<std::unique_ptr<TQuest>>& quests,
                   QByteArray* bytes, QString* error)
{
    if (!checkTest(title, quests, error))
        return false;
    bytes->clear();
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QString failure;
    if (writeTest(&buffer, title, quests, &failure) != WriteResult::Written) {
        *error = QStringLiteral("The test could not be turned into XML.");
        return false;
    }
    return true;
}

bool WriteTestFile(const QString& path, const QString& title,
                   const std::vector<std::unique_ptr<TQuest>>& quests, QString* error)
{
    if (!checkTest(title, quests, error))
        return false;
    // The new content goes to a temporary file beside the target, which then
    // replaces the target in one step; a failure leaves the old file as it was.
    QSaveFile file(path);
    // Unbuffered: the writer passes on large chunks, and a refused write (a
    // full disk) reports its reason at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    QString failure;
    const WriteResult result = writeTest(&file, title, quests, &failure);
    if (result == WriteResult::Written && file.commit())
        return true;
    if (result == WriteResult::Written)
        failure = file.errorString();
    *error = result == WriteResult::NotEncodable
                 ? QStringLiteral("The test could not be turned into XML.")
                 : QStringLiteral("Cannot write \"%1\": %2").arg(path, failure);
    file.cancelWriting();
    return false;
}

bool WriteTestFile(const QString& path, const QString& title, const TQuestList& quests,
                   QString* error)
{
    return WriteTestFile(path, title, quests.quests(), error);
}
