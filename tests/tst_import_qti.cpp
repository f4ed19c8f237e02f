// The QTI plugin's import: what its own export writes comes back (title,
// texts, right answers), a package and an item written by hand in QTI 2.1
// come in with every loss noted and in the assessment test's order, and
// hostile packages (a zip bomb, names and references that climb out) are
// refused.
#include "importcases.h"
#include "zipbuild.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

// Feeds the plugin archives put together in memory and files read from the test data folder, then
// compares the title, questions, notes and failures that come back. QTest runs each private slot
// as a test, and calls a slot ending in _data first to fill the rows that its namesake fetches one
// at a time. Questions are compared in one written form: the text, then each answer after a |,
// marked + when right and - when wrong. The class has no fields, so the slots share only the
// constants and helper functions.
class TestImportQti : public QObject
{
    Q_OBJECT

private slots:
    void filter();
    void roundTrip_data();
    void roundTrip();
    void roundTripRandom();
    void throughTheTool();
    void packageByHand();
    void manifestOrder();
    void singleItem();
    void refused_data();
    void refused();
    void zipBomb();
};

namespace
{

const QString kPlugin = QStringLiteral("qti.xpl");
// Ends in a slash because file names are appended to it directly. VORKEL_TEST_DATA has to be a
// string literal, since the compiler joins it to the literal beside it.
const QString kPackage = QStringLiteral(VORKEL_TEST_DATA "/import/qti/");

// The files of the hand-written package, by their paths in it.
ZipEntryList handWritten()
{
    ZipEntryList entries;
    // Lists files at any depth but not the directories themselves. QDirIterator promises no order,
    // so no expected result may rest on the order of the zip's entries.
    QDirIterator it(kPackage, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cuts the data folder off the path, so that items/single.xml under kPackage is packed as
        // "items/single.xml", the form in which a manifest refers to it.
        entries << qMakePair(QDir(kPackage).relativeFilePath(path).toUtf8(), ReadFileBytes(path));
    }
    return entries;
}

// The %1 takes the href of the one resource. It is filled in without escaping, so an href holding
// & or a quote would break the XML.
const QString kManifest =
    QStringLiteral("<manifest xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\"><resources>"
                   "<resource type=\"imsqti_item_xmlv2p1\" href=\"%1\"/></resources></manifest>");

} // namespace

void TestImportQti::filter()
{
    QCOMPARE(ImportFilterOf(kPlugin),
             QStringLiteral("QTI 2.1 package (*.zip);;QTI 2.1 item (*.xml);;All files (*)"));
}

void TestImportQti::roundTrip_data()
{
    // The name and type must match the QFETCH in roundTrip(), which looks the column up at run
    // time.
    QTest::addColumn<QStringList>("questions");
    // The row is named after the first 30 characters of its first question. The text goes through
    // "%s" because addRow reads its first argument as a printf format, where a % in a question
    // would be misread.
    const auto add = [](const QStringList& q) {
        QTest::addRow("%s", qPrintable(q.first().left(30))) << q;
    };
    add({QStringLiteral("Capital of France?|+Paris|-Rome|-Berlin")});
    add({QStringLiteral("Primes?|+2|+3|+5|-4|-6"), QStringLiteral("Even?|+2|-3")});
    // An XML parser turns a bare \r\n into \n, so this row fails unless the line break is restored
    // on the way back, in the question and in the answer.
    add({QStringLiteral("First line\r\nsecond line|+a\r\nb|-c")});
    // Here ]]> would end a CDATA section early, and &amp; is text that must come back as those
    // five characters, not as a single &.
    add({QStringLiteral("Is 1 < 2 & 3 > 2, \"quoted\" 'single' ]]> &amp;?|+yes <b>|-no")});
    add({QStringLiteral("Вопрос: ответ?|+да|-нет"), QStringLiteral("中文?|+是|-否")});
    add({QStringLiteral("All right?|+a|+b|+c")});
    // An empty question text and an empty wrong answer: both must survive instead of being
    // dropped.
    add({QStringLiteral("|+a|-")});
}

void TestImportQti::roundTrip()
{
    QFETCH(QStringList, questions);
    const PluginImport i = RoundTrip(kPlugin, CaseQuestions(questions), "A title: <x> & 'y'",
                                     QStringLiteral("out.zip"));
    CheckCleanImport(i);
    // A failed check inside a helper returns from the helper only, so the test has to stop itself
    // before it compares the results of a failed import.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(i.title, QStringLiteral("A title: <x> & 'y'"));
    QCOMPARE(WrittenQuestions(i.questions), questions);
}

void TestImportQti::roundTripRandom()
{
    CheckRandomRoundTrip(kPlugin, 1234567, 200, QStringLiteral("random.zip"));
}

void TestImportQti::packageByHand()
{
    const PluginImport i =
        ImportBytes(kPlugin, QStringLiteral("cells.zip"), ZipBytes(handWritten()));
    QCOMPARE(i.result, 0);
    QCOMPARE(i.misuse, QStringList());
    QCOMPARE(i.title, QStringLiteral("Cells & tissues"));
    // In the assessment test's order, not the manifest's.
    const QStringList questions{
        QStringLiteral("Look at the picture first.\r\nWhich of these are organelles?\r\nTick "
                       "all.\r\nThink twice.|+Mitochondria|+Ribosomes|-Blood"),
        QStringLiteral("Which part of a cell holds its DNA?|-The membrane|+The nucleus|-The wall "
                       "& the rest"),
        QStringLiteral("Plants or animals: which have chloroplasts?|-Plants|-Animals"),
    };
    QCOMPARE(WrittenQuestions(i.questions), questions);
    // The numbers count the package's items, including those left out. Items 3 and 5 bring no
    // question, so five items give three questions, and the third question above is "Question 4"
    // here. Question 2 has no note because nothing of it was lost.
    const QStringList notes{
        QStringLiteral("Question 1 (Organelles): formatting removed (<em>); an image left out; "
                       "feedback dropped; formatting removed (<strong>) in the answers."),
        QStringLiteral("Question 3 (Cell theory): an item without a choice interaction "
                       "(textEntryInteraction), left out."),
        QStringLiteral("Question 4 (Plants or animals: which have...): no correct response "
                       "given, so no answer is right; other interactions left out "
                       "(extendedTextInteraction)."),
        QStringLiteral("Question 5 (items/missing.xml): the item's file is missing from the "
                       "package or cannot be read, left out."),
    };
    QCOMPARE(i.notes, notes);
}

void TestImportQti::manifestOrder()
{
    // Without an assessment test, the items come in the manifest's order.
    ZipEntryList entries = handWritten();
    // Retyping the resource as plain web content hides the assessment test from the import while
    // its file stays in the package. The loop variable is a reference, so the change lands in
    // entries.
    for (auto& e : entries)
        if (e.first == "imsmanifest.xml")
            e.second.replace("imsqti_test_xmlv2p1", "webcontent");
    const PluginImport i = ImportBytes(kPlugin, QStringLiteral("cells.zip"), ZipBytes(entries));
    QCOMPARE(i.result, 0);
    // The title in packageByHand() came from the assessment test; without one, the import must
    // leave the title unset, not set it to something empty.
    QVERIFY(!i.titleSet);
    // Stops the test on a wrong count, so that the indexes below stay in range. The first two
    // questions come the other way round than in packageByHand().
    QCOMPARE(i.questions.size(), 3);
    QCOMPARE(i.questions[0].Text, QStringLiteral("Which part of a cell holds its DNA?"));
    QVERIFY(i.questions[1].Text.startsWith(QStringLiteral("Look at the picture")));
    QVERIFY(i.notes[1].startsWith(QStringLiteral("Question 3 (Cell theory)")));
}

void TestImportQti::singleItem()
{
    const PluginImport i = ImportCase(kPlugin, kPackage + QStringLiteral("items/single.xml"));
    QCOMPARE(i.result, 0);
    QCOMPARE(i.misuse, QStringList());
    QVERIFY(!i.titleSet);
    QCOMPARE(WrittenQuestions(i.questions),
             QStringList{QStringLiteral("Which part of a cell holds its DNA?|-The membrane|+The "
                                        "nucleus|-The wall & the rest")});
    QCOMPARE(i.notes, QStringList());
}

void TestImportQti::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("failure");
    // A good item, so that a package holding it is refused for its names, its reference or its
    // missing manifest, and not for its content.
    const QByteArray item = ReadFileBytes(kPackage + QStringLiteral("items/single.xml"));
    // The entry's name and the manifest's reference are set apart, so a row can make either one
    // climb out while the other stays harmless.
    const auto package = [&item](const QByteArray& itemName, const QByteArray& href) {
        return ZipBytes({{"imsmanifest.xml", kManifest.arg(QString::fromUtf8(href)).toUtf8()},
                         {itemName, item}});
    };
    // Both the name and the reference climb out, and the expected message is about the name: entry
    // names are checked before references.
    QTest::newRow("entry climbing out")
        << package("../evil.xml", "../evil.xml")
        << QStringLiteral("The package holds a file named \"../evil.xml\", which points outside "
                          "the package, so it is refused.");
    // One folder down and two up ends one level above the package, though the path starts inside
    // it. The reference matches no entry, but the name is reported first.
    QTest::newRow("entry climbing out deeper")
        << package("items/../../evil.xml", "items/x.xml")
        << QStringLiteral("The package holds a file named \"items/../../evil.xml\", which points "
                          "outside the package, so it is refused.");
    QTest::newRow("absolute entry")
        << package("/tmp/evil.xml", "items/x.xml")
        << QStringLiteral("The package holds a file named \"/tmp/evil.xml\", which points "
                          "outside the package, so it is refused.");
    QTest::newRow("reference climbing out")
        << package("items/single.xml", "items/../../../etc/passwd")
        << QStringLiteral("The package refers to \"items/../../../etc/passwd\", which points "
                          "outside the package, so it is refused.");
    QTest::newRow("reference to a web address")
        << package("items/single.xml", "http://example.org/item.xml")
        << QStringLiteral("The package refers to \"http://example.org/item.xml\", which points "
                          "outside the package, so it is refused.");
    QTest::newRow("no manifest") << ZipBytes({{"items/single.xml", item}})
                                 << QStringLiteral(
                                        "The zip file is not a QTI content package: it holds no "
                                        "imsmanifest.xml.");
    // The first four bytes are the signature of a zip entry, so the file starts like a package but
    // has no archive behind it.
    QTest::newRow("not a zip") << QByteArray("PK\x03\x04 this is no zip file at all")
                               << QStringLiteral(
                                      "The file is not a readable zip package: Not a zip archive.");
    QTest::newRow("test file alone")
        << ReadFileBytes(kPackage + QStringLiteral("tests/test.xml"))
        << QStringLiteral("The file is part of a QTI package (its root is <assessmentTest>): "
                          "import the whole package (.zip) instead.");
    QTest::newRow("Moodle file")
        << QByteArray("<quiz/>")
        << QStringLiteral("The file is not a QTI 2.1 item: its root element is <quiz>, where an "
                          "item has <assessmentItem>.");
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE assessmentItem [\n"
                        "<!ENTITY l0 \"ha\">\n";
    // Each entity repeats the one before it ten times, so l12 would expand to 10^12 copies of "ha"
    // from a file of about a thousand bytes.
    for (int k = 1; k <= 12; ++k)
        laughs += "<!ENTITY l" + QByteArray::number(k) + " \"" +
                  QByteArray("&l" + QByteArray::number(k - 1) + ";").repeated(10) + "\">\n";
    laughs += "]>\n<assessmentItem title=\"&l12;\"/>\n";
    QTest::newRow("billion laughs")
        << laughs
        << QStringLiteral("The file cannot be read as a QTI item: Line 17: the file's entity "
                          "references would expand it many times over, so it is refused.");
}

void TestImportQti::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, failure);
    // Bare XML rows go in under the name in.zip too, so their messages show that the kind of file
    // is told from its content, not its extension.
    CheckRefused(kPlugin, QStringLiteral("in.zip"), file, failure);
}

void TestImportQti::zipBomb()
{
    // 64 MB of one byte packs into some 64 KB: no test's file does that.
    const QByteArray item = ReadFileBytes(kPackage + QStringLiteral("items/single.xml"));
    // The manifest and its item are good, and the padding is not listed in the manifest: an entry
    // that nothing refers to is still enough to refuse the package.
    const QByteArray bomb =
        ZipBytes({{"imsmanifest.xml", kManifest.arg(QStringLiteral("items/single.xml")).toUtf8()},
                  {"items/single.xml", item},
                  {"items/padding.xml", QByteArray(64 * 1024 * 1024, ' ')}});
    const PluginImport i = ImportBytes(kPlugin, QStringLiteral("bomb.zip"), bomb);
    QVERIFY(i.result != 0);
    QCOMPARE(i.failures.size(), 1);
    // The ratio itself is left out of the comparison, as it depends on how well the compressor
    // did; on a failure the whole message is printed.
    QVERIFY2(i.failures[0].startsWith(QStringLiteral("The file \"items/padding.xml\" in the "
                                                     "package unpacks to ")) &&
                 i.failures[0].endsWith(QStringLiteral(
                     " times its packed size, as no test does (a zip bomb), so the package is "
                     "refused.")),
             qPrintable(i.failures[0]));
    QVERIFY(i.questions.isEmpty());
}

// vorkel-tool export, then vorkel-tool import through the helper, into a test
// file as the editor reads it.
void TestImportQti::throughTheTool()
{
    CheckToolRoundTrip(QStringLiteral("qti"), 13, 40, QStringLiteral("out.zip"));
}

// Starts a QCoreApplication, so no display is needed. The .moc file has to be included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestImportQti)
#include "tst_import_qti.moc"
