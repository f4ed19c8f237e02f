/*
 * Turns each named test file into one line of text: a summary with counts, or the reason reading
 * stopped. The name stays as bytes until FileByBytes finds a path for it, then ReadTestFile does
 * the reading and its end value picks the form of the line. The loop over several files writes and
 * flushes each line as it is made and folds the results into one bool.
 */
#include "checkcommand.h"

#include "filebybytes.h"
#include "lineescape.h"
#include "testfile/testfile.h"
#include "texts/interlang.h"

#include <QTextStream>

namespace
{

// Only 1 takes the singular: 1 gives "1 question", 0 gives "0 questions".
QString counted(qsizetype count, const char* singular, const char* plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

} // namespace

QString CheckTestFile(const QByteArray& name, bool* complete)
{
    // The editor's messages in their built-in English.
    static const TInterLang texts;
    const QString shown = EscapeFileName(name);
    *complete = false;
    // Has to live until ReadTestFile returns, because the path may lead through a descriptor that
    // the destructor closes.
    const FileByBytes file(name);
    if (file.path().isEmpty())
        return shown + QStringLiteral(": ") +
               OneLineText(QStringLiteral("Cannot read \"%1\": %2").arg(shown, file.error()));

    const TestFileRead read = ReadTestFile(file.path());
    *complete = read.end == TestFileEnd::Complete;
    switch (read.end) {
    case TestFileEnd::Complete:
        break;
    case TestFileEnd::NoQuestions:
        return shown + QStringLiteral(": ") + texts.TextAlert3;
    case TestFileEnd::QuestionWithoutAnswers:
        return shown + QStringLiteral(": ") + texts.TextAlert4;
    case TestFileEnd::Failed: {
        // A message that quotes the file names it as the line does.
        QString error = read.error;
        // The quoted path may be a /proc/self/fd entry, which would mean nothing to the user.
        error.replace(u'"' + file.path() + u'"', u'"' + shown + u'"');
        return shown + QStringLiteral(": ") + OneLineText(error);
    }
    }
    qsizetype answers = 0;
    qsizetype right = 0;
    for (const TQuest& q : read.quests) {
        answers += q.answerCount();
        for (const TAnswer& a : q.Answers)
            right += a.IsRight ? 1 : 0;
    }
    // One arg call fills all the places in a single pass, so a title that holds "%3" is printed as
    // it stands.
    return QStringLiteral("%1: ok, title \"%2\", %3, %4, %5")
        .arg(shown, OneLineText(read.title),
             counted(qsizetype(read.quests.size()), "question", "questions"),
             counted(answers, "answer", "answers"),
             counted(right, "right answer", "right answers"));
}

bool CheckTestFiles(const QList<QByteArray>& names, QTextStream& out)
{
    bool allComplete = true;
    for (const QByteArray& name : names) {
        bool complete = false;
        out << CheckTestFile(name, &complete) << '\n';
        out.flush();
        // The check has already run above, so one failed file does not stop the later ones from
        // being reported.
        allComplete = allComplete && complete;
    }
    return allComplete;
}
