// The one-right rule: a shown question keeps at most one right answer while the
// option is on, a surplus mark read from a file is cleared with one message,
// and setting a mark moves it or refuses it.
#include "editingsteps.h"
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "windowsfixture.h"

#include "test/model.h"
#include "testfile/testfile.h"
#include "texts/interlang.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

class TestGuiOneRight : public QObject
{
    Q_OBJECT
private slots:
    void oneRightRule_data()
    {
        QTest::addColumn<QString>("marks"); // stored marks before the refresh, + or -
        QTest::addColumn<bool>("oneRight");
        QTest::addColumn<QString>("expected"); // marks after it
        QTest::addColumn<int>("messages");
        QTest::newRow("second and fourth right") << "-+-+" << true << "-+--" << 1;
        QTest::newRow("three surplus marks, one message") << "++++" << true << "+---" << 1;
        QTest::newRow("only the last right") << "---+" << true << "---+" << 0;
        QTest::newRow("none right") << "----" << true << "----" << 0;
        QTest::newRow("option off keeps all") << "++-+" << false << "++-+" << 0;
    }

    void oneRightRule()
    {
        QFETCH(QString, marks);
        QFETCH(bool, oneRight);
        QFETCH(QString, expected);
        QFETCH(int, messages);
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TInterLang* Lang = w.app->Lang();
        TfmMain* m = w.main();
        mmOneRight(m)->setChecked(oneRight);
        // Marks as a file may hold them; the rule acts when the question is shown.
        TQuests quests;
        quests.push_back(TQuest(QStringLiteral("Q")));
        for (QChar c : marks)
            quests[0].appendAnswer(TAnswer(QStringLiteral("x")))->IsRight = c == u'+';
        const QString path = w.tempFolder->filePath(QStringLiteral("marks.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(path, QString(), quests, &error), qPrintable(error));
        dialogs.openAnswers << path;
        mmOpen(m)->trigger();
        QVERIFY(dialogs.messages.isEmpty());
        const TQuest* q = questList(m)->at(0);
        ClickRow(lbxQuests(m), 0);
        QString after;
        for (const auto& a : q->Answers)
            after += a.IsRight ? u'+' : u'-';
        QCOMPARE(after, expected);
        QCOMPARE(dialogs.messages.size(), messages);
        if (messages)
            QCOMPARE(dialogs.messages.first(), Lang->TextAlert1);
        QStringList lines = answerLines(m);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i].at(0), expected.at(i));
    }

    void oneRightClearedMarksStayCleared()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TInterLang* Lang = w.app->Lang();
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"), {QStringLiteral("a"), QStringLiteral("b")});
        mmOneRight(m)->trigger(); // off
        QVERIFY(!mmOneRight(m)->isChecked());
        selectAnswer(m, 0);
        btSetRight(m)->click();
        selectAnswer(m, 1);
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"+ a", "+ b"}));
        mmOneRight(m)->trigger(); // on: the question is brought into line at once
        QVERIFY(mmOneRight(m)->isChecked());
        QCOMPARE(answerLines(m), (QStringList{"+ a", "- b"}));
        QCOMPARE(dialogs.messages, QStringList{Lang->TextAlert1});
        mmOneRight(m)->trigger(); // off again: the mark does not come back
        QCOMPARE(answerLines(m), (QStringList{"+ a", "- b"}));
    }

    void togglingWithOneRightMovesOrRefusesTheMark()
    {
        FakeDialogs dialogs;
        WindowsFixture w(dialogs);
        TfmMain* m = w.main();
        TypeQuestion(m, QStringLiteral("Q"),
                     {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        selectAnswer(m, 1);
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ b", "- c"}));
        selectAnswer(m, 2); // after the right answer: stays wrong
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"- a", "+ b", "- c"}));
        selectAnswer(m, 0); // before it: the mark moves here
        btSetRight(m)->click();
        QCOMPARE(answerLines(m), (QStringList{"+ a", "- b", "- c"}));
        QCOMPARE(dialogs.messages.size(), 2);
    }
};

QTEST_MAIN(TestGuiOneRight)
#include "tst_gui_oneright.moc"
