// The GIFT plugin's import: what its own export writes comes back (title,
// texts, right answers), a file written by hand in the published syntax comes
// in with every loss noted, a syntax error fails with its line, and hostile
// files are refused or read at once.
#include "importcases.h"

#include <QTest>

// Two kinds of check: round trips, where the plugin's own export supplies the file, and imports of
// given texts or a stored file, where the exact questions, notes or failures are laid down. The
// wording of messages is part of the test, so changing one in the plugin means changing it here.
class TestImportGift : public QObject
{
    Q_OBJECT

private slots:
    void filter();
    void roundTrip_data();
    void roundTrip();
    void roundTripRandom();
    void throughTheTool();
    void writtenByHand();
    void syntaxErrors_data();
    void syntaxErrors();
    void hostile_data();
    void hostile();
};

namespace
{

// Only the file name; the helpers from importcases.h take it in this form, unlike the Aiken tests,
// which pass a full path.
const QString kPlugin = QStringLiteral("gift.xpl");

// For the tables that carry file contents in the row, syntaxErrors and hostile. Round trips and
// the stored file go through other helpers.
PluginImport importText(const QByteArray& text)
{
    return ImportBytes(kPlugin, QStringLiteral("in.gift"), text);
}

} // namespace

void TestImportGift::filter()
{
    QCOMPARE(ImportFilterOf(kPlugin), QStringLiteral("GIFT file (*.gift *.txt);;All files (*)"));
}

void TestImportGift::roundTrip_data()
{
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("imported");
    // For texts that must come back unchanged: the same list fills both columns. The row is named
    // after the first 30 characters of the first question, passed through "%s" so that a "%" in it
    // is not read as a format.
    const auto same = [](const QStringList& q) {
        QTest::addRow("%s", qPrintable(q.first().left(30))) << q << q;
    };
    same({QStringLiteral("Capital of France?|+Paris|-Rome|-Berlin")});
    same({QStringLiteral("Primes?|+2|+3|+5|-4|-6"), QStringLiteral("Even?|+2|-3")});
    same({QStringLiteral("First line\r\nsecond line|+a\r\nb|-c")});
    same({QStringLiteral("Is 1 < 2 & 3 > 2, \"quoted\" 'single'?|+yes <b>|-no &amp;")});
    // Characters that have a meaning in GIFT, all meant as plain text here. In the C++ literal
    // "\\n" is a backslash and the letter n, not a line break, so a reader that undoes escapes
    // wrongly would bring back a break or lose the backslash.
    same({QStringLiteral("Which: ~ = # { } \\ \\n :: //?|+~tilde|-=equals|-#hash {x}")});
    // At the start of a text "[html]" would be read as a format marker, and "%50%" at the start of
    // an answer as its weight. Both have to survive as ordinary text.
    same({QStringLiteral("[html]Question?|+[plain]answer|-%50%x|-[markdown]*m*")});
    same({QStringLiteral("Вопрос: ответ?|+да|-нет"), QStringLiteral("中文?|+是|-否")});
    // Many right answers in one question: all ten must stay right and only the last wrong.
    same({QStringLiteral("Ten right?|+1|+2|+3|+4|+5|+6|+7|+8|+9|+10|-11")});
    // GIFT needs text before the answers: an empty text comes back as the
    // question's name.
    QTest::newRow("empty question text")
        << QStringList{QStringLiteral("|+a|-b")} << QStringList{QStringLiteral("Question 1|+a|-b")};
}

void TestImportGift::roundTrip()
{
    QFETCH(QStringList, questions);
    QFETCH(QStringList, imported);
    // The title has a colon and braces, which GIFT gives a meaning, so it is put to the same test
    // as the question texts.
    const PluginImport i =
        RoundTrip(kPlugin, CaseQuestions(questions), "A title: {x}", QStringLiteral("out.txt"));
    CheckCleanImport(i);
    // A failed check inside CheckCleanImport returns from that helper only, not from this
    // function. Without this line the test would go on and report further failures that merely
    // follow from the first.
    if (QTest::currentTestFailed())
        return;
    // The title must come out of the file itself. A host that names a test after its file would
    // show "out" here.
    QVERIFY(i.titleSet);
    QCOMPARE(i.title, QStringLiteral("A title: {x}"));
    // Compared with the second column, as the row with an empty question text comes back different
    // from what was exported.
    QCOMPARE(WrittenQuestions(i.questions), imported);
}

void TestImportGift::roundTripRandom()
{
    // The shared helper does the whole check; the Moodle XML test calls it as well, so a change to
    // it affects both formats.
    CheckRandomRoundTrip(kPlugin, 20261217, 300, QStringLiteral("random.txt"));
}

void TestImportGift::writtenByHand()
{
    const PluginImport i =
        ImportCase(kPlugin, QStringLiteral(VORKEL_TEST_DATA "/import/mixed.gift"));
    QCOMPARE(i.result, 0);
    QCOMPARE(i.misuse, QStringList());
    QCOMPARE(i.title, QStringLiteral("Chapter 3: Geography"));
    // In the order of the file, with the questions left out simply missing. An answer with partial
    // credit counts as right, so both Lyon and Istanbul have a "+". True/false questions come in
    // with two answers, True and False, in that order whichever is right.
    const QStringList questions{
        QStringLiteral("What is the capital of France?|+Paris|-Rome|-Berlin"),
        QStringLiteral("Which are prime?|+2|+3|-4"),
        QStringLiteral("Which city lies in Europe?|+Lyon|+Istanbul|-Cairo"),
        QStringLiteral("The sun rises in the east.|+True|-False"),
        QStringLiteral("Water boils at 50 °C at sea level.|-True|+False"),
        QStringLiteral("Grant is _____ in Grant's tomb.|-buried|+entombed|-living"),
        QStringLiteral("Which is written { }, = or ~ ? : a\\b\r\nnext line|+{ }|-= #|-~"),
        QStringLiteral("First bold line\r\nSecond\u00a0line & more\r\nthird <3|+yes|-no"),
        QStringLiteral("Is *this* kept as written?|+yes|-no"),
        QStringLiteral("<b>not html</b>?|+yes|-no"),
        QStringLiteral("Which colour has the sky?|+blue|-green"),
        QStringLiteral("Only the name|+a|-b"),
        QStringLiteral("Several lines\r\nin the file|+one|+two|-three|-four"),
    };
    QCOMPARE(WrittenQuestions(i.questions), questions);
    // Numbers count the questions of the file, not those imported: 13 came in and 5 were left out,
    // so the last is question 18. The category is not counted; it gets one note, ahead of the
    // rest. Losses of one question share a note, split by semicolons, as for question 8. Questions
    // without loss, such as 1 and 2, have none.
    const QStringList notes{
        QStringLiteral("Question categories are not kept: the questions of "
                       "\"$course$/top/Geography\" and any other category all come into the one "
                       "test."),
        QStringLiteral("Question 3 (Partial): partial credit dropped (every answer worth more "
                       "than 0% is right)."),
        QStringLiteral("Question 5 (Water boils at 50 °C at sea level.): feedback dropped."),
        QStringLiteral("Question 8 (Html): formatting removed (<b>); formatting removed (<i>) in "
                       "the answers."),
        QStringLiteral("Question 11 (Feedback): general feedback dropped; feedback dropped."),
        QStringLiteral("Question 12 (Short): a short-answer question, left out."),
        QStringLiteral("Question 13 (Numeric): a numerical question, left out."),
        QStringLiteral("Question 14 (Match): a matching question, left out."),
        QStringLiteral("Question 15 (Essay): an essay question, left out."),
        QStringLiteral("Question 16 (Description): a description without answers, left out."),
        QStringLiteral("Question 18 (Several lines in the file): formatting removed (<u>)."),
    };
    // The whole list is compared, so an extra note fails the test just as a missing one does.
    QCOMPARE(i.notes, notes);
}

void TestImportGift::syntaxErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("failure");
    const QByteArray fine = "Fine? {=yes ~no}\n\n";
    QTest::newRow("answers not closed")
        << fine + "// a comment\nOpen? {=a\n~b\n\nNext? {=c ~d}\n"
        << QStringLiteral("Line 4: the answers that start here are not closed with \"}\".");
    QTest::newRow("brace inside the answers")
        << fine + "Nested? {\n=a\n~{b}\n}\n"
        << QStringLiteral("Line 5: \"{\" inside the answers that start on line 3 (write \\{ for "
                          "a brace in a text, and close the answers with \"}\").");
    QTest::newRow("closing brace alone")
        << fine + "Stray } brace {=a ~b}\n"
        << QStringLiteral("Line 3: \"}\" without an opening \"{\" (write \\} for a brace in a "
                          "text).");
    QTest::newRow("name not closed")
        << fine + "\n\n::Name: Question {=a ~b}\n"
        << QStringLiteral("Line 5: the question name that starts here is not closed with \"::\".");
    QTest::newRow("answer without = or ~")
        << fine + "Q? {a =b ~c}\n"
        << QStringLiteral("Line 3: an answer that does not start with \"=\" (right) or \"~\" "
                          "(wrong).");
    QTest::newRow("two questions without a blank line")
        << fine + "One? {=a ~b}\nTwo? {=c ~d}\n"
        << QStringLiteral("Line 4: a second pair of braces in one question (separate questions "
                          "with a blank line; write \\{ and \\} for braces in a text).");
}

void TestImportGift::syntaxErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, failure);
    const PluginImport i = importText(text);
    QVERIFY(i.result != 0);
    // Exactly one failure: the import stops at the first error and does not go on to report those
    // that follow from it.
    QCOMPARE(i.failures, QStringList{failure});
    QCOMPARE(i.misuse, QStringList());
    // Nothing of the file reaches the host.
    QVERIFY(i.questions.isEmpty());
    QVERIFY(i.notes.isEmpty());
}

void TestImportGift::hostile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("failure"); // empty: read, with the note
    QTest::addColumn<QString>("note");
    // Ten times the 1 MB that a single text of a test may hold.
    const QByteArray tenMb(10 * 1024 * 1024, 'x');
    QTest::newRow("10 MB question line")
        << "::Long::" + tenMb + " {=a ~b}\n"
        << QStringLiteral("The text of question 1 of the test is longer than 1 MB, the most a "
                          "text of a test may hold.")
        << QString();
    QTest::newRow("10 MB answer line")
        << "Q? {=" + tenMb + " ~b}\n"
        << QStringLiteral("The text of answer 1 of question 1 of the test is longer than 1 MB, "
                          "the most a text of a test may hold.")
        << QString();
    // The same long text is no failure here: the question has no answers and is left out, so its
    // text does not go into the test. The note shows only the beginning of it, cut off with three
    // dots.
    QTest::newRow("10 MB line without answers")
        << tenMb + "\n"
        << QString()
        << QStringLiteral("Question 1 (xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...): a "
                          "description without answers, left out.");
    // The first brace opens the answers and the second is already an error, so the other 99,998
    // are not followed into any depth.
    QTest::newRow("100,000 nested braces")
        << "Q? " + QByteArray(100000, '{') + QByteArray(100000, '}') + "\n"
        << QStringLiteral("Line 1: \"{\" inside the answers that start on line 1 (write \\{ for "
                          "a brace in a text, and close the answers with \"}\").")
        << QString();
    QByteArray lines;
    for (int k = 0; k < 100000; ++k)
        lines += "{\n";
    QTest::newRow("100,000 lines of braces")
        << "Q? " + lines
        << QStringLiteral("Line 2: \"{\" inside the answers that start on line 1 (write \\{ for "
                          "a brace in a text, and close the answers with \"}\").")
        << QString();
}

void TestImportGift::hostile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, failure);
    QFETCH(QString, note);
    const PluginImport i = importText(text);
    QCOMPARE(i.misuse, QStringList());
    // Rows with a failure must deliver no question. The one row without it must succeed with
    // exactly its note.
    if (!failure.isEmpty()) {
        QCOMPARE(i.failures, QStringList{failure});
        QVERIFY(i.questions.isEmpty());
    } else {
        QCOMPARE(i.result, 0);
        QCOMPARE(i.notes, QStringList{note});
    }
}

// vorkel-tool export, then vorkel-tool import through the helper, into a test
// file as the editor reads it.
void TestImportGift::throughTheTool()
{
    // The tool is given the plugin's name without ".xpl", where the tests above use the file name.
    CheckToolRoundTrip(QStringLiteral("gift"), 11, 40, QStringLiteral("out.txt"));
}

// No GUI application is created, so the tests run without a display.
QTEST_GUILESS_MAIN(TestImportGift)
#include "tst_import_gift.moc"
