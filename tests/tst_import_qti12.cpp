// The QTI 1.2 plugin's import: what its own export writes comes back (title,
// texts, right answers), a Canvas quiz export and a QTI 1.2 file written by
// hand come in with every loss noted and in the order of their sections, the
// right answers found from the response processing, and hostile packages (a
// zip bomb, names and references that climb out, one file read over and over)
// are refused.
#include "importcases.h"
#include "zipbuild.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

// Takes the plugin through three sorts of input: its own export read back, a Canvas export and a
// single file kept in the test data folder, and small packages that manifest() and quiz() put
// together as text. Each import yields a record whose title, questions and notes are compared with
// lists written out here, or whose failure text is compared when the file must be refused. QTest
// calls each _data slot before its namesake and runs that once per row. Questions are compared as
// the text followed by |+ for a right and |- for a wrong answer. The class has no fields, so the
// slots share only constants and helper functions.
class TestImportQti12 : public QObject
{
    Q_OBJECT

private slots:
    void filter();
    void roundTrip_data();
    void roundTrip();
    void roundTripRandom();
    void throughTheTool();
    void largeQuiz();
    void canvasQuiz();
    void severalQuizzes();
    void bankAlone();
    void singleFile();
    void refused_data();
    void refused();
    void zipBomb();
    void fileReadOverAndOver();
    void deepConditions();
};

namespace
{

const QString kPlugin = QStringLiteral("qti12.xpl");
const QString kData = QStringLiteral(VORKEL_TEST_DATA "/import/qti12/");
// Has to stay below kData: these strings are built in the order of their definitions, and the
// other way round this one would read kData before it exists.
const QString kCanvas = kData + QStringLiteral("canvas/");

// The files of the hand-written Canvas export, by their paths in it.
ZipEntryList canvasExport()
{
    // QDirIterator gives the files in no promised order, so the order of entries in the zip is
    // open; the expected order of questions has to come from the files' content.
    ZipEntryList entries;
    QDirIterator it(kCanvas, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Stores the path relative to the export's root, such as "g3f1c0a7e/assessment_meta.xml",
        // since references in a manifest are relative to the package.
        entries << qMakePair(QDir(kCanvas).relativeFilePath(path).toUtf8(), ReadFileBytes(path));
    }
    return entries;
}

// A manifest listing each href as a QTI 1.2 resource of its own.
QByteArray manifest(const QList<QByteArray>& hrefs, const QByteArray& type = "imsqti_xmlv1p2")
{
    // The hrefs and the type go in without escaping, so callers must pass text that is valid
    // inside an XML attribute.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<manifest identifier=\"m\" "
                     "xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\"><organizations/>"
                     "<resources>";
    // Numbers the resources r1, r2 and so on, which keeps the identifiers unique even when the
    // same href is listed several times, as in fileReadOverAndOver().
    int n = 0;
    for (const QByteArray& href : hrefs)
        xml += "<resource identifier=\"r" + QByteArray::number(++n) + "\" type=\"" + type +
               "\"><file href=\"" + href + "\"/></resource>";
    return xml + "</resources></manifest>\n";
}

// A questestinterop of one quiz of one multiple-choice item.
QByteArray quiz(const QByteArray& title, const QByteArray& question)
{
    // Choosing label x sets the score to 100, and x is the answer "yes", so the item reads back as
    // the question followed by |+yes|-no. The title and question are put in unescaped and must not
    // hold markup characters. deepConditions() searches for the varequal element by its exact
    // text, so a change to it here, even of a space, would leave that test without its nested
    // conditions.
    return "<questestinterop xmlns=\"http://www.imsglobal.org/xsd/ims_qtiasiv1p2\">"
           "<assessment ident=\"a\" title=\"" +
           title + "\"><section ident=\"s\"><item ident=\"i\"><presentation><material><mattext>" +
           question +
           "</mattext></material><response_lid ident=\"r\" rcardinality=\"Single\">"
           "<render_choice><response_label ident=\"x\"><material><mattext>yes</mattext>"
           "</material></response_label><response_label ident=\"y\"><material><mattext>no"
           "</mattext></material></response_label></render_choice></response_lid>"
           "</presentation><resprocessing><respcondition><conditionvar><varequal "
           "respident=\"r\">x</varequal></conditionvar><setvar>100</setvar></respcondition>"
           "</resprocessing></item></section></assessment></questestinterop>\n";
}

} // namespace

void TestImportQti12::filter()
{
    // Qt separates whole filters by ;; and the patterns within one filter by a space, so *.xml and
    // *.qti share the second entry.
    QCOMPARE(ImportFilterOf(kPlugin),
             QStringLiteral("QTI 1.2 package (*.zip);;QTI 1.2 file (*.xml *.qti);;All files (*)"));
}

void TestImportQti12::roundTrip_data()
{
    // Fetched in roundTrip() by this name and type; the two have to change together.
    QTest::addColumn<QStringList>("questions");
    // The "%s" keeps a % in a question from being read as a printf directive. Only the first 30
    // characters of the first question name the row.
    const auto add = [](const QStringList& q) {
        QTest::addRow("%s", qPrintable(q.first().left(30))) << q;
    };
    add({QStringLiteral("Capital of France?|+Paris|-Rome|-Berlin")});
    add({QStringLiteral("Primes?|+2|+3|+5|-4|-6"), QStringLiteral("Even?|+2|-3")});
    // XML parsing reduces a bare \r\n to \n, so the row checks that line breaks inside a question
    // and inside an answer come back as \r\n.
    add({QStringLiteral("First line\r\nsecond line|+a\r\nb|-c")});
    // Question text in this format can carry HTML, so characters that look like it are the hard
    // case: "&lt;br&gt;" must not turn into "<br>", and the "<br>" in the answer must not turn
    // into a line break.
    add({QStringLiteral("Is 1 < 2 & 3 > 2, \"quoted\" 'single' ]]> &amp; &lt;br&gt;?|+yes "
                        "<b>|-no <br>")});
    add({QStringLiteral("Вопрос: ответ?|+да|-нет"), QStringLiteral("中文?|+是|-否")});
    add({QStringLiteral("All right?|+a|+b|+c")});
    // True/false pairs with the right answer second, then first, so that a reader which takes
    // either position for granted fails.
    add({QStringLiteral("The sky is green.|-True|+False"),
         QStringLiteral("Water is wet.|+True|-False")});
    // An empty question text with an empty wrong answer: neither may be dropped or filled in.
    add({QStringLiteral("|+a|-")});
}

void TestImportQti12::roundTrip()
{
    QFETCH(QStringList, questions);
    const PluginImport i = RoundTrip(kPlugin, CaseQuestions(questions), "A title: <x> & 'y'",
                                     QStringLiteral("out.zip"));
    CheckCleanImport(i);
    // A failed check in CheckCleanImport() only leaves that function, so without this the test
    // would go on to compare the results of a broken import.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(i.title, QStringLiteral("A title: <x> & 'y'"));
    QCOMPARE(WrittenQuestions(i.questions), questions);
}

void TestImportQti12::roundTripRandom()
{
    CheckRandomRoundTrip(kPlugin, 7654321, 200, QStringLiteral("random.zip"));
}

// vorkel-tool export, then vorkel-tool import through the helper, into a test
// file as the editor reads it.
void TestImportQti12::throughTheTool()
{
    CheckToolRoundTrip(QStringLiteral("qti12"), 31, 40, QStringLiteral("out.zip"));
}

void TestImportQti12::largeQuiz()
{
    // 10,000 questions make one assessment of some 20 MB, which the reader
    // takes whole, as it takes a small one.
    const TQuests questions = RandomQuestions(99, 10000);
    const PluginImport i = RoundTrip(kPlugin, questions, "Large", QStringLiteral("large.zip"));
    CheckCleanImport(i);
    if (QTest::currentTestFailed())
        return;
    // With 10,000 questions there is no list to write out, so the questions that went in are put
    // in the written form and serve as the expected result.
    QCOMPARE(WrittenQuestions(i.questions), WrittenQuestions(questions));
}

void TestImportQti12::canvasQuiz()
{
    const PluginImport i =
        ImportBytes(kPlugin, QStringLiteral("quiz.zip"), ZipBytes(canvasExport()));
    QCOMPARE(i.result, 0);
    QCOMPARE(i.misuse, QStringList());
    // The & is escaped in XML, so the title also shows that it is unescaped exactly once.
    QCOMPARE(i.title, QStringLiteral("Cells & tissues: week 3"));
    // In the order of the sections, the bank's questions where the quiz draws
    // from it; the copy of the quiz beside the banks is not read again.
    const QStringList questions{
        QStringLiteral("Which part of a cell holds its DNA?|-The membrane|+The nucleus|-The wall "
                       "& the rest"),
        QStringLiteral("Which of these are organelles?\r\nTick all.|+Mitochondria|-Blood|"
                       "+Ribosomes|-Bone\u00a0marrow"),
        QStringLiteral("Plant cells have chloroplasts.|+True|-False"),
        QStringLiteral("A typical animal cell is about|+20 µm across|-50 µm across|-2 mm across"),
        QStringLiteral("Membranes are mostly made of|+lipids|-sugars"),
        QStringLiteral("Where is ATP made?|+Mitochondria|-Golgi"),
        QStringLiteral("Ribosomes make proteins.|+True|-False"),
    };
    // Seven questions from nine numbered items, as the essay and the numerical question are left
    // out. The no-break space in "Bone marrow" must come back as such and not as a plain space.
    QCOMPARE(WrittenQuestions(i.questions), questions);
    // The numbers count the items left out too, so the cell size question, fourth in the list
    // above, is "Question 5" here. Notes on single questions come first, then those on groups,
    // then the bank that was not used. An item without a title is named by its text, with the line
    // break turned into a space.
    const QStringList notes{
        QStringLiteral("Question 1 (Nucleus): formatting removed (<strong>); feedback dropped."),
        QStringLiteral("Question 2 (Which of these are organelles? Tick all.): an image left "
                       "out; formatting removed (<em>) in the answers."),
        QStringLiteral("Question 4 (Essay): a question of type essay_question, which a test "
                       "cannot hold, left out."),
        QStringLiteral("Question 5 (Size): partial scores dropped (only the answers of the "
                       "full score are right)."),
        QStringLiteral("Question 7 (Numbers): a question of type numerical_question, which a "
                       "test cannot hold, left out."),
        QStringLiteral("Question group \"Membranes\" picks 1 of its 2 questions at random; all "
                       "of them are brought in."),
        QStringLiteral("Question group \"From the bank\" draws 1 of the 2 questions of bank "
                       "\"Organelles bank\" at random; all of them are brought in."),
        QStringLiteral("Question bank \"Unused bank\" (1 question) is not part of the quiz, left "
                       "out."),
    };
    QCOMPARE(i.notes, notes);
}

// The names, the order of the zip's entries and the titles all point to a/first.xml as the first,
// and only the manifest lists b/second.xml before it. An import that sorted names or walked the
// zip would therefore get both the order and the title wrong.
void TestImportQti12::severalQuizzes()
{
    // Two quizzes, in the manifest's order (not the names'), under the
    // first one's title.
    const QByteArray package =
        ZipBytes({{"imsmanifest.xml", manifest({"b/second.xml", "a/first.xml"})},
                  {"a/first.xml", quiz("Later quiz", "From the second resource?")},
                  {"b/second.xml", quiz("Week 1", "From the first resource?")}});
    const PluginImport i = ImportBytes(kPlugin, QStringLiteral("two.zip"), package);
    QCOMPARE(i.result, 0);
    QCOMPARE(i.title, QStringLiteral("Week 1"));
    // The parentheses around the list are needed: QCOMPARE is a macro, and the preprocessor would
    // take the comma between the braces as the start of another argument.
    QCOMPARE(WrittenQuestions(i.questions),
             (QStringList{QStringLiteral("From the first resource?|+yes|-no"),
                          QStringLiteral("From the second resource?|+yes|-no")}));
    QCOMPARE(i.notes, QStringList{QStringLiteral("The file holds 2 quizzes: their questions "
                                                 "follow each other, under the first one's "
                                                 "title.")});
}

void TestImportQti12::bankAlone()
{
    // A package of question banks and no quiz: the banks' questions, titled
    // by the first bank.
    QByteArray banks =
        ReadFileBytes(kCanvas + QStringLiteral("non_cc_assessments/g3f1c0a7e.xml.qti"));
    // Cuts the quiz out of the file and leaves the banks. The length runs from the opening tag to
    // the end of the closing one, and 13 is the length of "</assessment>": with the tags at 100
    // and 500 it removes 413 bytes, up to 513. The space in the search text keeps longer element
    // names that start the same from matching.
    const qsizetype from = banks.indexOf("<assessment ");
    banks.remove(from, banks.indexOf("</assessment>") + 13 - from);
    // The resource is not typed imsqti_xmlv1p2 here, so the import has to find the banks under
    // this other type as well.
    const QByteArray package =
        ZipBytes({{"imsmanifest.xml",
                   manifest({"banks/g3f1c0a7e.xml.qti"},
                            "associatedcontent/imscc_xmlv1p1/learning-application-resource")},
                  {"banks/g3f1c0a7e.xml.qti", banks}});
    const PluginImport i = ImportBytes(kPlugin, QStringLiteral("banks.zip"), package);
    QCOMPARE(i.result, 0);
    QCOMPARE(i.title, QStringLiteral("Organelles bank"));
    // The first two also close the list in canvasQuiz(). The third belongs to the bank which that
    // test expects to be left out: with no quiz to choose among the banks, every bank is brought
    // in.
    QCOMPARE(WrittenQuestions(i.questions),
             (QStringList{QStringLiteral("Where is ATP made?|+Mitochondria|-Golgi"),
                          QStringLiteral("Ribosomes make proteins.|+True|-False"),
                          QStringLiteral("Not used.|-yes")}));
    QCOMPARE(i.notes, QStringList{QStringLiteral("Question 3 (Not used.): no choice of answers "
                                                 "earns a score, so no answer is right.")});
}

void TestImportQti12::singleFile()
{
    const PluginImport i = ImportCase(kPlugin, kData + QStringLiteral("single.xml"));
    QCOMPARE(i.result, 0);
    QCOMPARE(i.misuse, QStringList());
    // The title comes from the file itself, as there is no package around it.
    QCOMPARE(i.title, QStringLiteral("Arithmetic"));
    // Seven items, of which the fourth and fifth are left out, so the last two questions here are
    // numbers 6 and 7 in the notes.
    const QStringList questions{
        // Right answers that add equal shares, a wrong one that takes them
        // away: several right answers, nothing lost.
        QStringLiteral("Which are prime?\r\nTick all.|+2|-4|+3"),
        QStringLiteral("Which are one half? Both count, café.|+0.5|+2/4|-1/3"),
        QStringLiteral("5 < 7 && \"x\" é\r\nHow many corners has a square?|-three|+four"),
        QStringLiteral("Which are colours?|+red|-dog|+blue"),
        QStringLiteral("Any opinion?|-yes|-no"),
    };
    QCOMPARE(WrittenQuestions(i.questions), questions);
    // Question 1 is missing from the notes because it came in whole. Questions 2 and 6 both end up
    // with several right answers, but for different reasons, and each reason has its own wording.
    const QStringList notes{
        QStringLiteral("Question 2 (Halves): formatting removed (<b>); several answers each "
                       "earn the full score, and all are marked right."),
        QStringLiteral("Question 3 (Picture): an image left out; conditions that cannot be read "
                       "(vargt) taken as never met."),
        QStringLiteral("Question 4 (Spell it): an item without a choice response "
                       "(response_str), which a test cannot hold, left out."),
        QStringLiteral("Question 5 (Pairs): an item with 2 responses (response_lid, "
                       "response_lid), which a test cannot hold, left out."),
        // Each right answer ends the processing with the full score.
        QStringLiteral("Question 6 (Colours): some of the right answers already earn the full "
                       "score, where the test asks for all of them."),
        QStringLiteral("Question 7 (Unscored): no choice of answers earns a score, so no answer "
                       "is right."),
    };
    QCOMPARE(i.notes, notes);
}

void TestImportQti12::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("failure");
    // A quiz that would import without trouble, so a package made from it is refused only for what
    // its row changes.
    const QByteArray item = quiz("Q", "Here?");
    // Takes the entry's name and the manifest's reference separately, so that either can be wrong
    // by itself.
    const auto package = [&item](const QByteArray& name, const QByteArray& href) {
        return ZipBytes({{"imsmanifest.xml", manifest({href})}, {name, item}});
    };
    // Name and reference both climb out; the message expected is the one about the name, which is
    // checked first.
    QTest::newRow("entry climbing out")
        << package("../evil.xml", "../evil.xml")
        << QStringLiteral("The package holds a file named \"../evil.xml\", which points outside "
                          "the package, so it is refused.");
    // The reference quiz.xml matches no entry here, yet the absolute name is what gets reported.
    QTest::newRow("absolute entry")
        << package("/tmp/evil.xml", "quiz.xml")
        << QStringLiteral("The package holds a file named \"/tmp/evil.xml\", which points "
                          "outside the package, so it is refused.");
    // The entry's name is harmless. The reference goes one folder down and two up, which ends
    // above the package although it starts inside it.
    QTest::newRow("reference climbing out")
        << package("quiz.xml", "a/../../etc/passwd")
        << QStringLiteral("The package refers to \"a/../../etc/passwd\", which points outside "
                          "the package, so it is refused.");
    QTest::newRow("reference to a web address")
        << package("quiz.xml", "https://example.org/quiz.xml")
        << QStringLiteral("The package refers to \"https://example.org/quiz.xml\", which points "
                          "outside the package, so it is refused.");
    // %2e is a percent-encoded dot, so the reference decodes to "../quiz.xml". It has to be
    // decoded before the check, while the message quotes it as the manifest wrote it.
    QTest::newRow("escaped reference climbing out")
        << package("quiz.xml", "%2e%2e/quiz.xml")
        << QStringLiteral("The package refers to \"%2e%2e/quiz.xml\", which points outside the "
                          "package, so it is refused.");
    QTest::newRow("no manifest") << ZipBytes({{"quiz.xml", item}})
                                 << QStringLiteral(
                                        "The zip file is not a QTI content package: it holds no "
                                        "imsmanifest.xml.");
    // Starts with the four signature bytes of a zip entry, so the file looks like a package at
    // first but holds no archive.
    QTest::newRow("not a zip") << QByteArray("PK\x03\x04 this is no zip file at all")
                               << QStringLiteral(
                                      "The file is not a readable zip package: Not a zip archive.");
    QTest::newRow("QTI 2 package (New Quizzes)")
        << ZipBytes({{"imsmanifest.xml", manifest({"items/item1.xml"}, "imsqti_item_xmlv2p1")},
                     {"items/item1.xml", "<assessmentItem/>"}})
        << QStringLiteral("The package is QTI 2 (as a Canvas \"New Quizzes\" export is), not QTI "
                          "1.2: import it with the QTI 2.1 package plugin.");
    // The manifest is well-formed and its file is there, but the only resource is a web page, so
    // there is nothing to read questions from.
    QTest::newRow("no assessment")
        << ZipBytes(
               {{"imsmanifest.xml", manifest({"page.html"}, "webcontent")}, {"page.html", "<p/>"}})
        << QStringLiteral("The package holds no QTI 1.2 assessment (no resource of type "
                          "imsqti_xmlv1p2).");
    // The closing tag on the second line does not match the open <item>. The message has to name
    // the file inside the package as well as the line, since the user only picked the zip.
    QTest::newRow("quiz not well-formed")
        << ZipBytes({{"imsmanifest.xml", manifest({"quiz.xml"})},
                     {"quiz.xml", "<questestinterop>\n<item></questestinterop>"}})
        << QStringLiteral("The package's file quiz.xml cannot be read: Line 2: the file is not "
                          "well-formed XML: mismatched tag.");
    // A real file of the Canvas export, given without its package: the user gets told what to
    // import instead of only that the root element is wrong.
    QTest::newRow("settings file alone")
        << ReadFileBytes(kCanvas + QStringLiteral("g3f1c0a7e/assessment_meta.xml"))
        << QStringLiteral("The file holds Canvas's settings of a quiz (assessment_meta.xml), not "
                          "its questions: import the whole package (.zip) instead.");
    QTest::newRow("manifest alone")
        << ReadFileBytes(kCanvas + QStringLiteral("imsmanifest.xml"))
        << QStringLiteral("The file is a content package's manifest: import the whole package "
                          "(.zip) instead.");
    QTest::newRow("QTI 2 item")
        << QByteArray("<assessmentItem xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\"/>")
        << QStringLiteral("The file is QTI 2 (its root is <assessmentItem>), not QTI 1.2: import "
                          "it with the QTI 2.1 plugin.");
    QTest::newRow("Moodle file") << QByteArray("<quiz/>")
                                 << QStringLiteral("The file is not a QTI 1.2 file: its root "
                                                   "element is <quiz>, where QTI 1.2 has "
                                                   "<questestinterop>.");
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE questestinterop [\n"
                        "<!ENTITY l0 \"ha\">\n";
    // Every entity holds ten references to the one before, so &l12; stands for 10^12 copies of
    // "ha", far beyond any memory, while the file stays about a thousand bytes long.
    for (int k = 1; k <= 12; ++k)
        laughs += "<!ENTITY l" + QByteArray::number(k) + " \"" +
                  QByteArray("&l" + QByteArray::number(k - 1) + ";").repeated(10) + "\">\n";
    laughs += "]>\n<questestinterop><assessment title=\"&l12;\"/></questestinterop>\n";
    QTest::newRow("billion laughs")
        << laughs
        << QStringLiteral("The file cannot be read as QTI 1.2: Line 17: the file's entity "
                          "references would expand it many times over, so it is refused.");
}

void TestImportQti12::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, failure);
    // Every row is named in.zip, even those that hold bare XML, so the plugin has to tell a
    // package from a single file by the bytes. The failure is compared with the full text of the
    // row.
    CheckRefused(kPlugin, QStringLiteral("in.zip"), file, failure);
}

void TestImportQti12::zipBomb()
{
    // 64 MB of one byte packs into some 64 KB: no test's file does that.
    const QByteArray bomb = ZipBytes({{"imsmanifest.xml", manifest({"quiz.xml"})},
                                      {"quiz.xml", quiz("Q", "Here?")},
                                      {"padding.xml", QByteArray(64 * 1024 * 1024, ' ')}});
    // The quiz in the package is good and the manifest does not mention padding.xml, so the
    // refusal shows that entries are checked whether or not they are referred to.
    const PluginImport i = ImportBytes(kPlugin, QStringLiteral("bomb.zip"), bomb);
    QVERIFY(i.result != 0);
    // Also guards the failures[0] below, since QCOMPARE leaves the test when the count is wrong.
    QCOMPARE(i.failures.size(), 1);
    // Only the text around the ratio is compared, because the ratio varies with the compressor.
    QVERIFY2(i.failures[0].startsWith(
                 QStringLiteral("The file \"padding.xml\" in the package unpacks to ")) &&
                 i.failures[0].endsWith(QStringLiteral(
                     " times its packed size, as no test does (a zip bomb), so the package is "
                     "refused.")),
             qPrintable(i.failures[0]));
    QVERIFY(i.questions.isEmpty());
}

void TestImportQti12::fileReadOverAndOver()
{
    // A 1 MB file stored as it is, named 300 times: each reference unpacks
    // it again, and together they come to more than a package may unpack.
    const QByteArray big = quiz("Q", "Here? " + QByteArray(1024 * 1024, 'x'));
    QList<QByteArray> hrefs;
    for (int k = 0; k < 300; ++k)
        hrefs << "quiz.xml";
    // The last argument has the entries stored uncompressed. Packed, the run of x would shrink so
    // much that the file could be refused as a zip bomb before the total is ever counted.
    const QByteArray package =
        ZipBytes({{"imsmanifest.xml", manifest(hrefs)}, {"quiz.xml", big}}, true);
    CheckRefused(kPlugin, QStringLiteral("again.zip"), package,
                 QStringLiteral("The package's files, read as often as it refers to them, come "
                                "to more than 256 MB, more than a test can hold, so it is "
                                "refused."));
}

void TestImportQti12::deepConditions()
{
    // Tests nested 100,000 deep: read to a depth any item can need, the rest
    // taken as never met, instead of evaluated until the stack runs out.
    const QByteArray nested = QByteArray("<and>").repeated(100000) +
                              "<varequal respident=\"r\">x</varequal>" +
                              QByteArray("</and>").repeated(100000);
    QByteArray file = quiz("Deep", "Deep?");
    // Wraps the item's condition in an <or> whose first branch is the deep one and whose second is
    // the plain test. Taking the first as never met must leave the second in force, so "yes" stays
    // right; giving up on the whole condition would leave no right answer.
    file.replace("<varequal respident=\"r\">x</varequal>", "<or>" + nested +
                                                               "<varequal "
                                                               "respident=\"r\">x</varequal></or>");
    const PluginImport i = ImportBytes(kPlugin, QStringLiteral("deep.xml"), file);
    QCOMPARE(i.result, 0);
    QCOMPARE(WrittenQuestions(i.questions), QStringList{QStringLiteral("Deep?|+yes|-no")});
    // The deep branch tests for the same answer as the plain one, so the question would read the
    // same if it were evaluated. Only this note shows that reading stopped at 32 levels.
    QCOMPARE(i.notes, QStringList{QStringLiteral("Question 1 (Deep?): conditions that cannot be "
                                                 "read (tests nested more than 32 deep) taken as "
                                                 "never met.")});
}

// Runs under a QCoreApplication, without a display. The .moc file included below carries the
// generated code for the Q_OBJECT class, which is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestImportQti12)
#include "tst_import_qti12.moc"
