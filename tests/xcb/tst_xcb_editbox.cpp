// The editing box's own reaction to the command keys is that of a plain
// multi-line box, under Qt's X11 key bindings too: no command key edits the
// box's text before its release runs the command; a character the key
// carries (the keypad's plus) is still typed.
#include "fakedialogs.h"
#include "mainwindowparts.h"
#include "testsummary.h"
#include "windowsfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

class TestXcbEditBox : public QObject
{
    Q_OBJECT
private slots:
    void commandKeysLeaveTheTextAlone_data();
    void commandKeysLeaveTheTextAlone();
};

void TestXcbEditBox::commandKeysLeaveTheTextAlone_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("afterAddQuestion"); // else "abc def" with the cursor after "a"
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("test");
    const int ctrl = Qt::ControlModifier;
    // The case: the new question's text is selected in the box.
    QTest::newRow("Ctrl+D after ++Quest") << int(Qt::Key_D) << ctrl << true << "Q1"
                                          << "";
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << false << "abc def"
                            << "";
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << ctrl << false << "abc def"
                            << "";
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << false << "abc def"
                            << "";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << false << "abc def"
                            << "";
    QTest::newRow("Ctrl+Q adds the text") << int(Qt::Key_Q) << ctrl << false << "abc def"
                                          << "abc def: ";
    QTest::newRow("Ctrl+U after ++Quest") << int(Qt::Key_U) << ctrl << true << "Q1"
                                          << "Q1: ";
    QTest::newRow("Ctrl+W after ++Quest") << int(Qt::Key_W) << ctrl << true << "Q1"
                                          << "Q1: ";
    QTest::newRow("Ctrl+P after ++Quest") << int(Qt::Key_P) << ctrl << true << "Q1"
                                          << "Q1: ";
    // Not a command key: the box edits as Qt's bindings say.
    QTest::newRow("Ctrl+K is no command") << int(Qt::Key_K) << ctrl << false << "a"
                                          << "";
    // The key's ordinary effect stays: the keypad plus types "+".
    QTest::newRow("Ctrl+keypad plus types +")
        << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier) << false << "a+bc def"
        << "";
}

void TestXcbEditBox::commandKeysLeaveTheTextAlone()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, afterAddQuestion);
    QFETCH(QString, box);
    QFETCH(QString, test);
    FakeDialogs dialogs;
    WindowsFixture w(dialogs);
    TfmMain* m = w.main();
    QVERIFY(ShowActiveWithoutOverview(m, w.app->programPaths));
    moText(m)->setFocus(Qt::OtherFocusReason);
    if (afterAddQuestion) {
        QTest::keyClicks(moText(m), QStringLiteral("Q1"));
        QTest::keyClick(moText(m), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(moText(m)->textCursor().selectedText(), QStringLiteral("Q1"));
    } else {
        moText(m)->setPlainText(QStringLiteral("abc def"));
        QTextCursor cursor = moText(m)->textCursor();
        cursor.setPosition(1);
        moText(m)->setTextCursor(cursor);
    }
    QTest::keyClick(moText(m), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(moText(m)->toPlainText(), box);
    QCOMPARE(Summary(questList(m)->quests()), test);
}

QTEST_MAIN(TestXcbEditBox)
#include "tst_xcb_editbox.moc"
