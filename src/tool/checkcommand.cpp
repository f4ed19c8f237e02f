#include "checkcommand.h"

#include "interlang.h"
#include "testfile.h"

#include <QRegularExpression>
#include <QTextStream>

namespace
{

// Messages and titles may hold line breaks; each file gets one output line.
QString oneLine(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QString line = text;
    return line.replace(lineBreak, QStringLiteral(" | "));
}

QString counted(qsizetype count, const char* singular, const char* plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

} // namespace

QString CheckTestFile(const QString& path, bool* complete)
{
    // The editor's messages in their built-in English.
    static const TInterLang texts;
    const TestFileRead read = ReadTestFile(path);
    *complete = read.end == TestFileEnd::Complete;
    switch (read.end) {
    case TestFileEnd::Complete:
        break;
    case TestFileEnd::NoQuestions:
        return path + QStringLiteral(": ") + texts.TextAlert3;
    case TestFileEnd::QuestionWithoutAnswers:
        return path + QStringLiteral(": ") + texts.TextAlert4;
    case TestFileEnd::Failed:
        return path + QStringLiteral(": ") + oneLine(read.error);
    }
    qsizetype answers = 0;
    qsizetype right = 0;
    for (const auto& q : read.quests) {
        answers += q->answerCount();
        for (const auto& a : q->Answers)
            right += a->IsRight ? 1 : 0;
    }
    return QStringLiteral("%1: ok, title \"%2\", %3, %4, %5")
        .arg(path, oneLine(read.title),
             counted(qsizetype(read.quests.size()), "question", "questions"),
             counted(answers, "answer", "answers"),
             counted(right, "right answer", "right answers"));
}

bool CheckTestFiles(const QStringList& paths, QTextStream& out)
{
    bool allComplete = true;
    for (const QString& path : paths) {
        bool complete = false;
        out << CheckTestFile(path, &complete) << '\n';
        out.flush();
        allComplete = allComplete && complete;
    }
    return allComplete;
}
