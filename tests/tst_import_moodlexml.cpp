// The Moodle XML plugin's import: what its own export writes comes back
// (title, texts, right answers), a file in Moodle's published syntax comes in
// with every loss noted, a document that is not a Moodle quiz or not
// well-formed fails with the reason, and hostile documents are refused.
#include "importcases.h"

#include <QTest>

// Laid out like the GIFT test and built on the same helpers, with one table for all refusals:
// faults of the XML, documents of another kind, and documents that would cost too much to read.
class TestImportMoodleXml : public QObject
{
    Q_OBJECT

private slots:
    void filter();
    void roundTrip_data();
    void roundTrip();
    void roundTripRandom();
    void throughTheTool();
    void writtenByOthers();
    void refused_data();
    void refused();
};

namespace
{

const QString kPlugin = QStringLiteral("moodlexml.xpl");

} // namespace

void TestImportMoodleXml::filter()
{
    // The filter text is compared exactly; the two entries are split by ";;", as Qt's file dialogs
    // expect.
    QCOMPARE(ImportFilterOf(kPlugin), QStringLiteral("Moodle XML (*.xml);;All files (*)"));
}

// One column is enough, unlike in the GIFT test: even an empty question text comes back as it was,
// so the expected list is the exported one.
void TestImportMoodleXml::roundTrip_data()
{
    QTest::addColumn<QStringList>("questions");
    // Names the row after the first 30 characters of the first question; "%s" keeps a "%" in the
    // text from being read as a format.
    const auto add = [](const QStringList& q) {
        QTest::addRow("%s", qPrintable(q.first().left(30))) << q;
    };
    add({QStringLiteral("Capital of France?|+Paris|-Rome|-Berlin")});
    add({QStringLiteral("Primes?|+2|+3|+5|-4|-6"), QStringLiteral("Even?|+2|-3")});
    add({QStringLiteral("First line\r\nsecond line|+a\r\nb|-c")});
    // "]]>" would end a CDATA section early, and the "&amp;" is meant as these five characters. If
    // export and import did not escape and unescape equally often, it would come back as "&" or
    // "&amp;amp;".
    add({QStringLiteral("Is 1 < 2 & 3 > 2, \"quoted\" 'single' ]]> &amp;?|+yes <b>|-no")});
    // These marks have a meaning in GIFT but none in XML, so they must pass through untouched.
    add({QStringLiteral("[html]Question? %50%|+[plain]answer|-%50%x|-{=~#}")});
    add({QStringLiteral("Вопрос: ответ?|+да|-нет"), QStringLiteral("中文?|+是|-否")});
    add({QStringLiteral("Twenty right?|+1|+2|+3|+4|+5|+6|+7|+8|+9|+10|+11|+12|+13|+14|+15|+16|"
                        "+17|+18|+19|+20|-21")});
    add({QStringLiteral("|+a|-b")});
}

void TestImportMoodleXml::roundTrip()
{
    QFETCH(QStringList, questions);
    // The title has characters that XML needs escaped, in "<x>" and "&", so a title written raw
    // would break the document.
    const PluginImport i = RoundTrip(kPlugin, CaseQuestions(questions), "A title: <x> & 'y'",
                                     QStringLiteral("out.xml"));
    CheckCleanImport(i);
    // A check that fails in CheckCleanImport leaves only that helper, so the failure has to be
    // looked up here to end the test.
    if (QTest::currentTestFailed())
        return;
    // The exported file carries its title even though Moodle's own files have none, as
    // writtenByOthers shows with the opposite check.
    QVERIFY(i.titleSet);
    QCOMPARE(i.title, QStringLiteral("A title: <x> & 'y'"));
    QCOMPARE(WrittenQuestions(i.questions), questions);
}

void TestImportMoodleXml::roundTripRandom()
{
    // The same helper as in the GIFT test, with a seed of its own.
    CheckRandomRoundTrip(kPlugin, 4711, 300, QStringLiteral("random.xml"));
}

void TestImportMoodleXml::writtenByOthers()
{
    const PluginImport i =
        ImportCase(kPlugin, QStringLiteral(VORKEL_TEST_DATA "/import/mixed.xml"));
    QCOMPARE(i.result, 0);
    QCOMPARE(i.misuse, QStringList());
    QVERIFY(!i.titleSet); // Moodle's files have no title: the host names the test after the file
    // "&unknown;" stays in the text as typed, although refused_data has an undeclared entity
    // refused. There the XML itself refers to it; here it is part of the question's text. Answers
    // with partial credit count as right, hence "+Air".
    const QStringList questions{
        QStringLiteral("What is the formula of water?\r\nPick one.\r\nOnly one.|+H2O|-CO2"),
        QStringLiteral("Which are metals?|+Iron|+Copper|-Sulphur"),
        QStringLiteral("Which gas do plants take in?|+Carbon dioxide|+Air|-Helium"),
        QStringLiteral("Noble gas? <b>kept</b> as typed|+Neon|-Oxygen"),
        QStringLiteral("The earth is flat.\r\nSo they say.|-True|+False"),
        QStringLiteral("Café & crème \u263A &unknown; 1 < 2|+red|-blue"),
        QStringLiteral("Is *this* kept?|+yes|-no"),
    };
    QCOMPARE(WrittenQuestions(i.questions), questions);
    // All losses of a question are gathered in one note, seven of them for question 1. Seven
    // questions came in and six were left out, which makes 13, the last number: the category is
    // not counted, though Moodle stores it as a question element. Questions 2 and 7 lost nothing
    // and have no note.
    const QStringList notes{
        QStringLiteral("Question categories are not kept: the questions of "
                       "\"$course$/top/Chemistry\" and any other category all come into the one "
                       "test."),
        QStringLiteral("Question 1 (Water): formatting removed (<b>); an image left out; files "
                       "embedded in the question (@@PLUGINFILE@@) left out; formatting removed "
                       "(<sub>) in the answers; an embedded file left out; general feedback "
                       "dropped; feedback dropped."),
        QStringLiteral("Question 3 (Partial): partial credit dropped (every answer worth more "
                       "than 0% is right)."),
        QStringLiteral("Question 4 (Penalty): negative marks of wrong answers dropped."),
        QStringLiteral("Question 5 (Flat): feedback dropped."),
        QStringLiteral("Question 6 (Entities): formatting removed (<span>) in the answers; hints "
                       "dropped."),
        QStringLiteral("Question 8 (Symbol): a short-answer question, left out."),
        QStringLiteral("Question 9 (Number): a numerical question, left out."),
        QStringLiteral("Question 10 (Essay): an essay question, left out."),
        QStringLiteral("Question 11 (Pairs): a matching question, left out."),
        QStringLiteral("Question 12 (Cloze): an embedded-answers (cloze) question, left out."),
        QStringLiteral("Question 13 (Read the following carefully.): a description, left out."),
    };
    QCOMPARE(i.notes, notes);
}

void TestImportMoodleXml::refused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("failure");
    // A complete question, put before the fault in the "not well-formed" row, so that the document
    // breaks only after something importable has been read.
    const QByteArray question = "<question type=\"multichoice\"><name><text>Q</text></name>"
                                "<questiontext><text>Q?</text></questiontext>"
                                "<answer fraction=\"100\"><text>a</text></answer></question>";
    // This is well-formed XML, so there is no faulty line to name; the root element alone decides
    // that it is not a quiz.
    QTest::newRow("not a quiz")
        << QByteArray("<?xml version=\"1.0\"?>\n<html><body>Hello</body></html>\n")
        << QStringLiteral("The file is not a Moodle XML quiz: its root element is <html>, where "
                          "a Moodle XML file has <quiz>.");
    // The root is reported by its plain name, without the namespace it declares.
    QTest::newRow("QTI item")
        << QByteArray("<assessmentItem xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\"/>")
        << QStringLiteral("The file is not a Moodle XML quiz: its root element is "
                          "<assessmentItem>, where a Moodle XML file has <quiz>.");
    QTest::newRow("not well-formed")
        << "<quiz>\n" + question + "\n<question>\n</quiz>\n"
        << QStringLiteral("Line 4: the file is not well-formed XML: mismatched tag.");
    QTest::newRow("not XML") << QByteArray("Q? {=a ~b}\n")
                             << QStringLiteral("Line 1: the file is not well-formed XML: syntax "
                                               "error.");
    QTest::newRow("undeclared entity")
        << QByteArray("<quiz>\n<question type=\"multichoice\"><name><text>&nope;</text></name>"
                      "</question></quiz>")
        << QStringLiteral("Line 2: the file refers to an entity it does not declare (external "
                          "entities are never read).");
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY secret SYSTEM "
                      "\"file:///etc/passwd\">\n]>\n<quiz><question type=\"essay\"><name><text>"
                      "&secret;</text></name></question></quiz>")
        << QStringLiteral("Line 3: the file declares the external entity \"secret\"; external "
                          "entities are never read.");
    // Each entity from l1 to l12 consists of ten references to the one before. Expanded, l12 would
    // be 10 to the power of 12 times "ha", about two million million characters, from a file of a
    // few lines.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY l0 \"ha\">\n";
    for (int k = 1; k <= 12; ++k)
        laughs += "<!ENTITY l" + QByteArray::number(k) + " \"" +
                  QByteArray("&l" + QByteArray::number(k - 1) + ";").repeated(10) + "\">\n";
    laughs += "]>\n<quiz><question type=\"multichoice\"><name><text>&l12;</text></name>"
              "</question></quiz>\n";
    QTest::newRow("billion laughs")
        << laughs
        << QStringLiteral("Line 17: the file's entity references would expand it many times "
                          "over, so it is refused.");
    // The document itself has about 7 MB, three bytes for each opening tag and four for each
    // closing one. The nesting is what would push the memory needed over the 19 MB in the message.
    QTest::newRow("1,000,000 nested elements")
        << "<quiz>" + QByteArray("<a>").repeated(1000000) + QByteArray("</a>").repeated(1000000) +
               "</quiz>"
        << QStringLiteral("Line 1: the file would need more than 19 MB to read, far more than any "
                          "test needs, so it is refused.");
    // Apart from its version the document is an empty quiz, so the version is the only thing the
    // refusal can be about.
    QTest::newRow("XML 1.1") << QByteArray("<?xml version=\"1.1\"?>\n<quiz/>\n")
                             << QStringLiteral("Line 1: only XML 1.0 is read.");
}

void TestImportMoodleXml::refused()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, failure);
    // The helper makes all the checks, so a row needs only the document and the exact failure.
    CheckRefused(kPlugin, QStringLiteral("in.xml"), document, failure);
}

// vorkel-tool export, then vorkel-tool import through the helper, into a test
// file as the editor reads it.
void TestImportMoodleXml::throughTheTool()
{
    // As for GIFT, the tool gets the plugin's name without its suffix.
    CheckToolRoundTrip(QStringLiteral("moodlexml"), 12, 40, QStringLiteral("out.xml"));
}

// Runs without a display; the .moc include that follows is needed for the Q_OBJECT class defined
// above.
QTEST_GUILESS_MAIN(TestImportMoodleXml)
#include "tst_import_moodlexml.moc"
