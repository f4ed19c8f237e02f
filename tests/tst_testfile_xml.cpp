// Files that are not well-formed XML, or that try to make the reader read
// elsewhere or expand without end: each is refused before anything is taken
// from it, with the reason, the line and the start of that line.
#include "testfile/testfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Feeds ReadTestData, and ReadTestFile where real files matter, documents that must be refused,
// and checks that the read ends as Failed, in most slots also that no title or questions come
// back. For XML faults the error is three lines: the reason, the line number and that source line
// cut to 40 characters. Other slots cover file ends near block sizes, and entities, which may
// expand modestly but not hugely and must not reach outside the document. The laughs helper nests
// entities: each level names the one below ten times, so the expansion is 3 times 10 to the power
// of levels.
QByteArray laughs(int levels)
{
    // The base entity has to be written out, as the loop refers to level i - 1 starting from i =
    // 1. Level 1 then expands to 30 characters, level 2 to 300.
    QByteArray dtd = "<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= levels; ++i) {
        dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += "&lol" + QByteArray::number(i - 1) + ";";
        dtd += "\">\n";
    }
    return dtd + "]>\n<testing><quest questtext='&lol" + QByteArray::number(levels) +
           ";'><a><t>x</t><f>1</f></a></quest></testing>";
}

} // namespace

class TestFileXmlTest : public QObject
{
    Q_OBJECT

private slots:
    void notWellFormed_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("source");

        QTest::newRow("empty file")
            << QByteArray() << QStringLiteral("Premature end of document") << 1 << QString();
        QTest::newRow("mismatched tags")
            << QByteArray("<testing>\n  <quest questtext='q'>\n  </qest>\n</testing>")
            << QStringLiteral("tag mismatch") << 3 << QStringLiteral("  </qest>");
        QTest::newRow("unclosed root") << QByteArray("<testing title='x'>\n<quest questtext='q'/>")
                                       << QStringLiteral("Premature end of document") << 2
                                       << QStringLiteral("<quest questtext='q'/>");
        // CR LF counts as one line end and leaves no CR in the line shown.
        QTest::newRow("second root")
            << QByteArray("<testing/>\r\n<testing/>") << QStringLiteral("Extra content") << 2
            << QStringLiteral("<testing/>");
        QTest::newRow("bad UTF-8 on line 5")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testing>\n<quest "
                          "questtext='q'>\n<answer>\n<t>caf\xE9</t><f>1</f>\n</answer>\n</quest>"
                          "\n</testing>\n")
            << QStringLiteral("incorrectly encoded") << 5
            << QStringLiteral("<t>caf\uFFFD</t><f>1</f>");
        QTest::newRow("overlong UTF-8 after CR line ends")
            << QByteArray("<testing>\r<a>\r<b>\xC0\xAF</b></a></testing>")
            << QStringLiteral("incorrectly encoded") << 3
            << QStringLiteral("<b>\uFFFD\uFFFD</b></a></testing>");
        QTest::newRow("control character")
            << QByteArray("<testing>\n<quest questtext='a\x01'/></testing>")
            << QStringLiteral("Unexpected") << 2
            << QStringLiteral("<quest questtext='a\x01'/></testing>");
        // The name nbsp comes from HTML; XML predefines just amp, lt, gt, apos and quot.
        QTest::newRow("undeclared entity")
            << QByteArray("<testing>\n<q questtext='&nbsp;'/></testing>")
            << QStringLiteral("not declared") << 2
            << QStringLiteral("<q questtext='&nbsp;'/></testing>");
        // The text up to and including the quote is 16 characters, so 24 of the 60 x fit into 40.
        // The empty reason matches whatever the parser says.
        QTest::newRow("long line cut to 40 characters")
            << QByteArray("<testing title='" + QByteArray(60, 'x') + "'><</testing>") << QString()
            << 1 << QStringLiteral("<testing title='") + QString(24, u'x');
    }

    void notWellFormed()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, reason);
        QFETCH(int, line);
        QFETCH(QString, source);
        const TestFileRead read = ReadTestData(xml);
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY(!read.hasTitle);
        QVERIFY(read.quests.empty());
        const QStringList lines = read.error.split(u'\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(reason, Qt::CaseInsensitive), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("Line: %1").arg(line));
        QCOMPARE(lines[2], source);
    }

    // A file is read in blocks: wherever its end falls against them, a whole
    // test reads, and a test cut short is refused at its last line.
    void endAtABlockBoundary_data()
    {
        QTest::addColumn<int>("size");
        // These lie one byte below, on and one byte above 65536 and twice that, with a small and a
        // larger size for comparison. A size must be at least 84, the length of head and tail
        // together.
        for (const int size : {100, 65535, 65536, 65537, 131071, 131072, 131073, 300000})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void endAtABlockBoundary()
    {
        QFETCH(int, size);
        // Blank text between questions, which counts for nothing, fills it.
        const QByteArray head = "<testing title='T'>\n<quest questtext='q'><a><t>x</t><f>1</f>"
                                "</a></quest>\n";
        const QByteArray tail = "\n</testing>";
        const QByteArray whole = head + QByteArray(size - head.size() - tail.size(), ' ') + tail;
        QCOMPARE(whole.size(), size);
        const QByteArray cut = whole.chopped(1);
        QTemporaryDir dir;
        const QString wholePath = dir.filePath(QStringLiteral("whole.xtest"));
        const QString cutPath = dir.filePath(QStringLiteral("cut.xtest"));
        for (const auto& [path, bytes] : {std::pair(wholePath, whole), std::pair(cutPath, cut)}) {
            // The file object is destroyed at the end of each pass, which flushes and closes it
            // before the reads below.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        for (const TestFileRead& read : {ReadTestFile(wholePath), ReadTestData(whole)}) {
            QVERIFY2(read.end == TestFileEnd::Complete, qPrintable(read.error));
            QCOMPARE(read.title, QStringLiteral("T"));
            QCOMPARE(read.quests.size(), size_t(1));
            QCOMPARE(read.quests[0].Answers.size(), size_t(1));
            QCOMPARE(read.quests[0].Answers[0].Text, QStringLiteral("x"));
        }
        for (const TestFileRead& read : {ReadTestFile(cutPath), ReadTestData(cut)}) {
            QCOMPARE(read.end, TestFileEnd::Failed);
            const QStringList lines = read.error.split(u'\n');
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[1], QStringLiteral("Line: 4"));
            QCOMPARE(lines[2], QStringLiteral("</testing"));
        }
    }

    // Nothing is taken from a file that fails late: the questions before the
    // fault are not handed back.
    void nothingReadBeforeALateFault()
    {
        // The open oops element meets the closing testing tag. In a well-formed file a faulty
        // question leaves the earlier ones in place; a file that is not well-formed gives back
        // none.
        const TestFileRead read = ReadTestData(
            "<testing title='T'><quest questtext='Q'><a><t>x</t><f>1</f></a></quest><oops>"
            "</testing>");
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY(!read.hasTitle);
        QVERIFY(read.quests.empty());
    }

    void missingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("absent.xtest"));
        const TestFileRead read = ReadTestFile(path);
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY2(read.error.contains(path), qPrintable(read.error));
        const TestFileRead folder = ReadTestFile(dir.path());
        QCOMPARE(folder.end, TestFileEnd::Failed);
        QVERIFY2(folder.error.contains(QStringLiteral("folder")), qPrintable(folder.error));
    }

    void billionLaughsRefused()
    {
        // Nine levels stand for 3 times 10 to the ninth, or 3,000,000,000, characters.
        const TestFileRead read = ReadTestData(laughs(9));
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY2(read.error.contains(QStringLiteral("expand")), qPrintable(read.error));
        QCOMPARE(read.error.split(u'\n').size(), 3);
    }

    // Every single entity stays small, but the references add up: 20,000
    // references to a 4,000-character entity would be 80 million characters.
    void quadraticBlowUpRefused()
    {
        QByteArray xml = "<!DOCTYPE testing [<!ENTITY e \"" + QByteArray(4000, 'x') +
                         "\">]>\n<testing><quest questtext='q'><a><t>";
        // A reference takes three bytes, so the file stays near 64,000 bytes while the total
        // grows.
        for (int i = 0; i < 20000; ++i)
            xml += "&e;";
        xml += "</t><f>1</f></a></quest></testing>";
        const TestFileRead read = ReadTestData(xml);
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY2(read.error.contains(QStringLiteral("Entity references would expand")),
                 qPrintable(read.error));
    }

    void modestEntitiesRead()
    {
        // Entities as such are allowed. The ampersand reference inside co is resolved as well, and
        // the flag, given as an entity, still reads as True.
        const TestFileRead read = ReadTestData(
            "<!DOCTYPE testing [<!ENTITY co \"ACME &amp; Sons\"><!ENTITY t \"True\">]>\n"
            "<testing title='&co;'><quest questtext='Who?'><a><t>&co;</t><f>&t;</f>"
            "</a></quest></testing>");
        QVERIFY2(read.end == TestFileEnd::Complete, qPrintable(read.error));
        QCOMPARE(read.title, QStringLiteral("ACME & Sons"));
        QCOMPARE(read.quests[0].Answers[0].Text, QStringLiteral("ACME & Sons"));
        QVERIFY(read.quests[0].Answers[0].IsRight);
    }

    void externalEntityNeverRead_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::newRow("SYSTEM") << QStringLiteral("<!ENTITY secret SYSTEM \"%1\">");
        QTest::newRow("PUBLIC") << QStringLiteral("<!ENTITY secret PUBLIC \"-//X//Y\" \"%1\">");
    }

    void externalEntityNeverRead()
    {
        QFETCH(QString, declaration);
        QTemporaryDir dir;
        const QString secretPath = dir.filePath(QStringLiteral("secret.txt"));
        QFile secret(secretPath);
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("TOP-SECRET");
        // Closed so that the text is on disk: if the entity were loaded, the check for it below
        // could then notice.
        secret.close();
        // The entity is used in the title, the question and an answer, so that both attributes and
        // element text are tried.
        const QByteArray xml =
            "<!DOCTYPE testing [" +
            declaration.arg(QUrl::fromLocalFile(secretPath).toString()).toUtf8() +
            "]>\n<testing title='&secret;'><quest questtext='&secret;'><a><t>&secret;</t>"
            "<f>1</f></a></quest></testing>";
        const TestFileRead read = ReadTestData(xml);
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY2(read.error.contains(QStringLiteral("external entity 'secret'")),
                 qPrintable(read.error));
        QVERIFY(!read.error.contains(QStringLiteral("TOP-SECRET")));
        QVERIFY(read.quests.empty());
    }

    void externalSubsetNeverRead()
    {
        const TestFileRead read = ReadTestData(
            "<!DOCTYPE testing SYSTEM \"http://example.invalid/test.dtd\">\n<testing>\n"
            "<quest questtext='&fromDtd;'><a><t>x</t><f>1</f></a></quest></testing>");
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY2(read.error.startsWith(QStringLiteral("Entity 'fromDtd' is not declared")),
                 qPrintable(read.error));
        // Named at the document type declaration that points elsewhere.
        QVERIFY(read.error.contains(QStringLiteral("\nLine: 1\n<!DOCTYPE testing SYSTEM")));
    }
};

QTEST_GUILESS_MAIN(TestFileXmlTest)
#include "tst_testfile_xml.moc"
