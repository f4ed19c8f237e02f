// The file's layout is fixed (the declaration, CR LF line ends, two spaces per
// nesting level, a text-only element on one line), so the file is written
// directly: the whole test into one buffer, then one write. Line breaks inside
// texts are written as character references: no raw CR or LF ever stands
// inside content, so they come back exactly as typed.
#include "testfile.h"

#include "xmlescape.h"

#include <QSaveFile>

namespace
{

using Context = XmlEscapedWriter::Context;

// Appends text; on a character XML cannot hold, says where it is and fails.
bool appendText(XmlEscapedWriter& out, QStringView text, Context context, const QString& where,
                QString* error)
{
    const qsizetype bad = out.append(text, context);
    if (bad < 0)
        return true;
    *error =
        QStringLiteral("%1 contains the character U+%2, which a test file cannot hold; "
                       "nothing was saved.")
            .arg(where,
                 QString::number(uint(text[bad].unicode()), 16).toUpper().rightJustified(4, u'0'));
    return false;
}

// A close guess of the file's size, so that the buffer is rarely grown.
qsizetype expectedSize(const QString& title, const std::vector<std::unique_ptr<TQuest>>& quests)
{
    qsizetype size = 128 + title.size();
    for (const auto& q : quests) {
        size += 40 + q->Text.size();
        for (const auto& a : q->Answers)
            size += 90 + a->Text.size();
    }
    return size + size / 8;
}

} // namespace

bool TestFileBytes(const QString& title, const std::vector<std::unique_ptr<TQuest>>& quests,
                   QByteArray* bytes, QString* error)
{
    XmlEscapedWriter out;
    out.reserve(expectedSize(title, quests));
    out.appendRaw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                  "<testing title=\"");
    if (!appendText(out, title, Context::Attribute, QStringLiteral("The title"), error))
        return false;
    if (quests.empty()) {
        out.appendRaw("\"/>\r\n");
        *bytes = out.take();
        return true;
    }
    out.appendRaw("\">\r\n");
    for (size_t q = 0; q < quests.size(); ++q) {
        const TQuest& quest = *quests[q];
        out.appendRaw("  <quest questtext=\"");
        if (!appendText(out, quest.Text, Context::Attribute,
                        QStringLiteral("Question %1").arg(q + 1), error))
            return false;
        if (quest.Answers.empty()) {
            out.appendRaw("\"/>\r\n");
            continue;
        }
        out.appendRaw("\">\r\n");
        for (size_t a = 0; a < quest.Answers.size(); ++a) {
            const TAnswer& answer = *quest.Answers[a];
            if (answer.Text.isEmpty()) {
                out.appendRaw("    <answer>\r\n      <answertext/>\r\n");
            } else {
                out.appendRaw("    <answer>\r\n      <answertext>");
                if (!appendText(out, answer.Text, Context::Text,
                                QStringLiteral("Answer %1 of question %2").arg(a + 1).arg(q + 1),
                                error))
                    return false;
                out.appendRaw("</answertext>\r\n");
            }
            if (answer.IsRight)
                out.appendRaw("      <isright>True</isright>\r\n    </answer>\r\n");
            else
                out.appendRaw("      <isright>False</isright>\r\n    </answer>\r\n");
        }
        out.appendRaw("  </quest>\r\n");
    }
    out.appendRaw("</testing>\r\n");
    *bytes = out.take();
    return true;
}

bool WriteTestFile(const QString& path, const QString& title,
                   const std::vector<std::unique_ptr<TQuest>>& quests, QString* error)
{
    // The whole file is made before the target is touched: a text that a test
    // file cannot hold leaves the previous file as it was.
    QByteArray bytes;
    if (!TestFileBytes(title, quests, &bytes, error))
        return false;
    // The new content goes to a temporary file beside the target, which then
    // replaces the target in one step; a failure leaves the old file as it was,
    // and the replacement keeps the old file's permissions. In a folder the user
    // may not write, where no temporary file can be made, a file the user may
    // write is written in place instead, as a plain write would.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    // A short write is retried, so that a refused one says why (a full disk,
    // a file-size limit).
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += qsizetype(n);
    }
    if (written == bytes.size() && file.commit())
        return true;
    *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
    file.cancelWriting();
    return false;
}

bool WriteTestFile(const QString& path, const QString& title, const TQuestList& quests,
                   QString* error)
{
    return WriteTestFile(path, title, quests.quests(), error);
}
