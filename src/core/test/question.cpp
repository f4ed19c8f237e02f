/*
 * Checks positions in a test and reads or changes a question's answers by position. Both forms of
 * answerAt, and deleteAnswer through them, rely on CheckedPosition, which throws before anything
 * is touched.
 */
#include "test/question.h"

qsizetype CheckedPosition(int index, qsizetype count, const char* item, const char* holder)
{
    if (index >= 0 && index < count)
        return index;
    const QString name = QLatin1String(item);
    // Positions count from 0 in the code and from 1 in the message: index 3 with 3 answers is
    // reported as Answer 4.
    throw TestPositionError(QStringLiteral("%1 %2 does not exist: the %3 has %4 %5%6.")
                                .arg(name)
                                .arg(qint64(index) + 1)
                                .arg(QLatin1String(holder))
                                .arg(count)
                                .arg(name.toLower(), count == 1 ? QString() : QStringLiteral("s"))
                                .toStdString());
}

const TAnswer* TQuest::answerAt(int index) const
{
    return &Answers[CheckedPosition(index, Answers.size(), "Answer", "question")];
}

TAnswer* TQuest::answerAt(int index)
{
    return &Answers[CheckedPosition(index, Answers.size(), "Answer", "question")];
}

QString AnswerDisplayLine(const TAnswer& answer)
{
    return (answer.IsRight ? QStringLiteral("+ ") : QStringLiteral("- ")) + answer.Text;
}

void TQuest::deleteAnswer(int index)
{
    // A position outside the list is the caller's fault: it ends the command
    // with an error instead of corrupting the test.
    answerAt(index);
    Answers.removeAt(index);
}

QList<int> TQuest::EnforceOneRight()
{
    QList<int> cleared;
    bool seenRight = false;
    for (int k = 0; k < answerCount(); ++k) {
        TAnswer& a = Answers[k];
        // Right, wrong, right, right becomes right, wrong, wrong, wrong and returns 2 and 3. With
        // no right answer nothing changes and the list is empty.
        if (seenRight && a.IsRight) {
            a.IsRight = false;
            cleared << k;
        }
        if (a.IsRight)
            seenRight = true;
    }
    return cleared;
}
