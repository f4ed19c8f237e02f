// The cases the Moodle formats (GIFT, Moodle XML) must bring to Moodle as the
// teacher meant them, each judged by the format's own reader: the questions
// given, the questions Moodle must then hold (texts as a learner sees them,
// without the white space Moodle trims), and what the export's message must
// name. Questions are written as in pluginexport.h.
#pragma once

#include <QStringList>
#include <QTest>

inline void AddMoodleCases()
{
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("named"); // in the message; empty: no message

    const QString fine = QStringLiteral("Fine?|+yes|-no");
    const auto wrongs = [](int n) {
        QString answers;
        for (int k = 1; k <= n; ++k)
            answers += QStringLiteral("|-w%1").arg(k);
        return answers;
    };

    // A lone answer would be a short-answer question (GIFT) or refused with
    // every later question (Moodle XML).
    QTest::newRow("only answer right")
        << QStringList{QStringLiteral("Capital of France?|+Paris"), fine} << QStringList{fine}
        << QStringList{QStringLiteral("Question 1 (Capital of France?)"),
                       QStringLiteral("at least two answers")};
    QTest::newRow("only answer wrong")
        << QStringList{fine, QStringLiteral("Lonely?|-no")} << QStringList{fine}
        << QStringList{QStringLiteral("Question 2 (Lonely?)"),
                       QStringLiteral("without a right answer")};
    // Moodle drops blank answers: a right one would leave nothing to mark.
    QTest::newRow("empty right answer")
        << QStringList{QStringLiteral("Empty right?|+|-b|-c"), fine} << QStringList{fine}
        << QStringList{QStringLiteral("Question 1 (Empty right?)"),
                       QStringLiteral("lose their right answer")};
    QTest::newRow("blank right answer among several")
        << QStringList{fine, QStringLiteral("Two right?|+a|+  \t|-c")} << QStringList{fine}
        << QStringList{QStringLiteral("Question 2 (Two right?)"),
                       QStringLiteral("lose their right answer")};
    QTest::newRow("blank wrong answer") << QStringList{QStringLiteral("Blank wrong?|+a|-   |-c")}
                                        << QStringList{QStringLiteral("Blank wrong?|+a|-c")}
                                        << QStringList{QStringLiteral("Question 1 (Blank wrong?)"),
                                                       QStringLiteral("blank wrong answers")};
    QTest::newRow("line breaks only") << QStringList{QStringLiteral("Breaks?|-\r\n\r\n|+a|-|-c")}
                                      << QStringList{QStringLiteral("Breaks?|+a|-c")}
                                      << QStringList{QStringLiteral("Question 1 (Breaks?)"),
                                                     QStringLiteral("blank wrong answers")};
    QTest::newRow("blank wrong answer leaves one")
        << QStringList{fine, QStringLiteral("One left?|+a|- ")} << QStringList{fine}
        << QStringList{QStringLiteral("Question 2 (One left?)"),
                       QStringLiteral("at least two answers")};
    // Several right answers: ticking every box must earn nothing.
    for (int n : {10, 11, 15, 19, 20, 21, 25}) {
        const QString q = QStringLiteral("Two of many?|+r1|+r2") + wrongs(n);
        QTest::addRow("2 right, %d wrong", n) << QStringList{q} << QStringList{q} << QStringList{};
    }
    // Moodle reads a format tag or a weight at an answer's start.
    const QString tags = QStringLiteral("Tags?|+[plain]answer|-[markdown]*m*|-  [html]<b>|-%50%x");
    QTest::newRow("format tags and weight at the start")
        << QStringList{tags} << QStringList{tags} << QStringList{};
    const QString manyTags = QStringLiteral("Tags?|+[moodle]a|+[plain]b|-[markdown]c");
    QTest::newRow("format tags with several right")
        << QStringList{manyTags} << QStringList{manyTags} << QStringList{};
    QTest::newRow("question text starting with a tag")
        << QStringList{QStringLiteral("[plain]Question?|+a|-b")}
        << QStringList{QStringLiteral("[plain]Question?|+a|-b")} << QStringList{};
    // A question needs a name even without words.
    QTest::newRow("empty question text")
        << QStringList{QStringLiteral("|+a|-b"), QStringLiteral(" \r\n |+c|-d")}
        << QStringList{QStringLiteral("|+a|-b"), QStringLiteral("|+c|-d")} << QStringList{};
}
