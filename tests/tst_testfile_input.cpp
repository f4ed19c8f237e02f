// What the reader is handed besides ordinary test files: paths that are not
// regular files, files too large to hold, files in other encodings, and shapes
// that are legal XML but absurd for a test (each must read, or be refused,
// with the right result; how fast is the benchmark's business).
#include "testfile/inputfile.h"
#include "testfile/testfile.h"
#include "testfiles.h"
#include "testsummary.h"
#include "xmlmemorybudget.h"

#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VORKEL_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORKEL_OWN_ALLOCATOR 1
#endif
#endif

namespace
{

const QByteArray kOneQuestion = "<quest questtext=\"q\"><answer><answertext>x</answertext>"
                                "<isright>True</isright></answer></quest>";

// Every failure to read a file has the form of a parse error: the reason,
// "Line: 0" when no line was read, and no source.
void verifyThreeLines(const TestFileRead& read, const QString& path, const QString& reason)
{
    QCOMPARE(read.end, TestFileEnd::Failed);
    QVERIFY(!read.hasTitle);
    QVERIFY(read.quests.empty());
    const QStringList lines = read.error.split(u'\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Cannot read \"%1\": ").arg(path)),
             qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(reason), qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("Line: 0"));
    QCOMPARE(lines[2], QString());
}

} // namespace

class TestFileInputTest : public QObject
{
    Q_OBJECT

private slots:
    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("missing")
                                 << QStringLiteral("No such file or directory");
        QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("it is a folder");
        // Opening it for reading would wait for a writer for ever.
        QTest::newRow("named pipe") << QStringLiteral("fifo") << QStringLiteral("named pipe");
        QTest::newRow("link to a named pipe")
            << QStringLiteral("link to fifo") << QStringLiteral("named pipe");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << QStringLiteral("device");
        QTest::newRow("too large")
            << QStringLiteral("large") << QStringLiteral("the most a test file may hold");
    }

    void notARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(kind);
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"fifo") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == u"link to fifo") {
            const QString fifo = dir.filePath(QStringLiteral("pipe"));
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
            QVERIFY(QFile::link(fifo, path));
        } else if (kind == u"large") {
            // Sparse: it takes no room on the disk.
            QFile large(path);
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(kMaxTestFileSize + 1));
        } else if (kind.startsWith(u'/')) {
            path = kind;
        }
        verifyThreeLines(ReadTestFile(path), path, reason);
    }

    void linkToATestFileReads()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("link.xtest"));
        QVERIFY(QFile::link(QStringLiteral(VORKEL_TEST_DATA "/sample.xtest"), link));
        const TestFileRead read = ReadTestFile(link);
        QCOMPARE(read.end, TestFileEnd::Complete);
        QCOMPARE(Summary(read.quests), Summary(SampleQuests()));
    }

    // vorkel-tool used to read /dev/zero until it ran out of memory.
    void toolRefusesADevice()
    {
        QProcess tool;
        tool.start(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-tool"),
                   {QStringLiteral("check"), QStringLiteral("/dev/zero")});
        QVERIFY(tool.waitForFinished(120000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        QVERIFY2(out.startsWith(QStringLiteral("/dev/zero: Cannot read \"/dev/zero\": it is a "
                                               "device, not a file.")),
                 qPrintable(out));
    }

    // Decoded to UTF-8 before the parser sees them, with their line breaks,
    // so that an error names the document's own line.
    void otherEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        const QString cyrillic = QStringLiteral("Вопрос №1");
        const auto document = [](const QString& title) {
            return QStringLiteral("<testing title='%1'>\r\n<quest questtext='Q'>\n<a><t>x</t>"
                                  "<f>1</f></a></quest></testing>")
                .arg(title);
        };
        QStringEncoder utf16be(QStringEncoder::Utf16BE);
        QTest::newRow("UTF-16BE without byte-order mark")
            << QByteArray(utf16be(document(cyrillic))) << cyrillic;
        QStringEncoder utf32(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-32 with byte-order mark")
            << QByteArray(utf32(document(cyrillic))) << cyrillic;
        QStringEncoder cp1251("windows-1251");
        QTest::newRow("declared windows-1251")
            << "<?xml version='1.0' encoding='windows-1251'?>\n" +
                   QByteArray(cp1251(document(cyrillic)))
            << cyrillic;
        QTest::newRow("UTF-8 mark, UTF-8 declared")
            << "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\n" + document(cyrillic).toUtf8()
            << cyrillic;
        QStringEncoder utf16le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 mark, UTF-16 declared")
            << QByteArray(utf16le("<?xml version='1.0' encoding='UTF-16'?>\n" + document(cyrillic)))
            << cyrillic;
        QStringEncoder sjis("Shift_JIS");
        QTest::newRow("declared Shift_JIS")
            << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n" +
                   QByteArray(sjis(document(QStringLiteral("日本語のテスト"))))
            << QStringLiteral("日本語のテスト");
    }

    void otherEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        const TestFileRead read = ReadTestData(bytes);
        QVERIFY2(read.end == TestFileEnd::Complete, qPrintable(read.error));
        QCOMPARE(read.title, title);
        QCOMPARE(Summary(read.quests), QStringLiteral("Q: +x"));
    }

    void errorLinesInOtherEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("source");
        const QString broken =
            QStringLiteral("<testing>\r\n<quest questtext='Ж'>\n</qest>\n</testing>");
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 tag mismatch")
            << QByteArray(utf16(broken)) << QStringLiteral("tag mismatch") << 3
            << QStringLiteral("</qest>");
        QTest::newRow("byte outside declared US-ASCII")
            << QByteArray(
                   "<?xml version='1.0' encoding='US-ASCII'?>\n<testing>\n<q questtext='\xE9'/>"
                   "</testing>")
            << QStringLiteral("incorrectly encoded") << 3
            << QStringLiteral("<q questtext='\uFFFD'/></testing>");
        // A byte-order mark and a declaration that disagree: a fatal error of XML.
        const QByteArray declaration = "<?xml version='1.0' encoding='iso-8859-1'?>\n<testing/>";
        QTest::newRow("UTF-8 mark, ISO-8859-1 declared")
            << "\xEF\xBB\xBF" + declaration
            << QStringLiteral("begins with a UTF-8 byte-order mark but declares the encoding "
                              "iso-8859-1")
            << 1 << QStringLiteral("<?xml version='1.0' encoding='iso-8859-1");
        QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 mark, UTF-8 declared")
            << QByteArray(utf16be(u"<?xml version='1.0' encoding='utf-8'?>\r\n<testing/>"))
            << QStringLiteral("begins with a UTF-16 byte-order mark but declares the encoding "
                              "utf-8")
            << 1 << QStringLiteral("<?xml version='1.0' encoding='utf-8'?>");
        QTest::newRow("UTF-8 mark, UTF-16 declared")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?><testing/>")
            << QStringLiteral("begins with a UTF-8 byte-order mark but declares the encoding "
                              "UTF-16")
            << 1 << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><");
        // An 8-bit file that names no encoding is read as UTF-8 and fails.
        QTest::newRow("8-bit without a declaration")
            << QByteArray("<testing>\n<q questtext='caf\xE9'/></testing>")
            << QStringLiteral("the file declares no encoding and is not UTF-8") << 2
            << QStringLiteral("<q questtext='caf\uFFFD'/></testing>");
        QTest::newRow("unknown encoding")
            << QByteArray("<?xml version='1.0' encoding='x-no-such-code'?>\n<testing/>")
            << QStringLiteral("Encoding x-no-such-code is unsupported") << 1
            << QStringLiteral("<?xml version='1.0' encoding='x-no-such-");
    }

    void errorLinesInOtherEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(int, line);
        QFETCH(QString, source);
        const TestFileRead read = ReadTestData(bytes);
        QCOMPARE(read.end, TestFileEnd::Failed);
        const QStringList lines = read.error.split(u'\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains(reason), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("Line: %1").arg(line));
        QCOMPARE(lines[2], source);
    }

    // Legal XML, but nothing a test file needs: read with the right result.
    void absurdShapesRead_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("quests");

        QByteArray attributes = "<testing";
        for (int i = 0; i < 100000; ++i)
            attributes += " a" + QByteArray::number(i) + "='v'";
        QTest::newRow("100,000 attributes on one element")
            << attributes + " title='T' b='c'>" + kOneQuestion + "</testing>" << QStringLiteral("T")
            << QStringLiteral("q: +x");

        QByteArray namespaces = "<testing title='N'";
        for (int i = 0; i < 20000; ++i)
            namespaces +=
                " xmlns:p" + QByteArray::number(i) + "='urn:p" + QByteArray::number(i) + "'";
        QTest::newRow("20,000 namespace declarations")
            << namespaces +
                   "><p7:quest questtext='q'><p19999:a><t>x</t><f>1</f></p19999:a>"
                   "</p7:quest>" +
                   kOneQuestion + "</testing>"
            << QStringLiteral("N") << QStringLiteral("q: +x ; q: +x");

        QTest::newRow("elements nested 100,000 deep inside an answer")
            << "<testing><quest questtext='q'><answer><t>x</t>" +
                   QByteArray("<d>").repeated(100000) + "y" + QByteArray("</d>").repeated(100000) +
                   "<f>1</f></answer></quest></testing>"
            << QStringLiteral("Untitled test") << QStringLiteral("q: +x");

        QTest::newRow("one text of 4 MB in pieces")
            << "<testing><quest questtext='q'><answer><t>" +
                   QByteArray("a&amp;b\n").repeated(500000) +
                   "</t><f>0</f></answer></quest></testing>"
            << QStringLiteral("Untitled test")
            << QStringLiteral("q: -") + QStringLiteral("a&b\n").repeated(500000);
    }

    void absurdShapesRead()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, title);
        QFETCH(QString, quests);
        QTemporaryDir dir;
        const QString path = WriteFileIn(dir, QStringLiteral("shape.xml"), xml);
        for (const TestFileRead& read : {ReadTestData(xml), ReadTestFile(path)}) {
            QVERIFY2(read.end == TestFileEnd::Complete, qPrintable(read.error));
            QCOMPARE(read.title, title);
            QCOMPARE(Summary(read.quests), quests);
        }
    }

    // Default attributes are handed to every element of their type, so a few
    // lines of declarations could make each of a million small elements cost
    // as much as a large one.
    void manyDefaultAttributesRefused()
    {
        QByteArray xml = "<!DOCTYPE testing [\n<!ATTLIST a";
        for (int i = 0; i < 17; ++i)
            xml += " d" + QByteArray::number(i) + " CDATA 'v'";
        xml += ">\n]>\n<testing>" + kOneQuestion + QByteArray("<a/>").repeated(1000) + "</testing>";
        const TestFileRead read = ReadTestData(xml);
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY(read.quests.empty());
        QVERIFY2(read.error.startsWith(QStringLiteral("The file's document type gives default "
                                                      "values to more than 16 attributes")),
                 qPrintable(read.error));
        QCOMPARE(read.error.split(u'\n').value(1), QStringLiteral("Line: 2"));

        // A few are fine, and they count like written attributes.
        const TestFileRead few =
            ReadTestData("<!DOCTYPE testing [<!ATTLIST testing title CDATA 'From the DTD'>"
                         "<!ATTLIST quest questtext CDATA 'Default question'>]>"
                         "<testing><quest><answer><t>x</t><f>1</f></answer></quest></testing>");
        QVERIFY2(few.end == TestFileEnd::Complete, qPrintable(few.error));
        QCOMPARE(few.title, QStringLiteral("From the DTD"));
        QCOMPARE(Summary(few.quests), QStringLiteral("Default question: +x"));
    }

    // The parser reads within a memory budget that grows with the file: a
    // small file whose shape would make it hold many times its size is
    // refused before it does, with the three lines of a parse error.
    void tooComplexRefused()
    {
        // 200,000 open elements: some 600 KB that would take the parser
        // about 29 MB, past the budget of a file that size.
        const QByteArray xml = "<testing title='T'>" + kOneQuestion +
                               "\n<quest questtext='q'><answer><t>x</t>" +
                               QByteArray("<d>").repeated(200000);
        QTemporaryDir dir;
        const QString path = WriteFileIn(dir, QStringLiteral("complex.xml"), xml);
        for (const TestFileRead& read : {ReadTestData(xml), ReadTestFile(path)}) {
            QCOMPARE(read.end, TestFileEnd::Failed);
            QVERIFY(read.quests.empty());
            const QStringList lines = read.error.split(u'\n');
            QCOMPARE(lines.size(), 3);
            QVERIFY2(lines[0].startsWith(QStringLiteral("The file is too complex to read")),
                     qPrintable(lines[0]));
            QCOMPARE(lines[1], QStringLiteral("Line: 2"));
            QCOMPARE(lines[2], QStringLiteral("<quest questtext='q'><answer><t>x</t><d>"));
        }
    }

    void budgetCountsWhatBlocksCost_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("resized"); // 0: left as allocated
        // The blocks a deeply nested document makes expat hold: a tag's
        // name buffer and the tag itself, each a small block whose rounding
        // and size word add half again to it.
        QTest::newRow("tag name buffers") << 32 << 0;
        QTest::newRow("tags") << 88 << 0;
        QTest::newRow("odd sizes") << 13 << 0;
        QTest::newRow("grown") << 32 << 200;
        QTest::newRow("shrunk") << 1000 << 100;
    }

    // The budget holds expat to what its blocks cost the process, as the
    // allocator itself counts the memory in use, not to the bytes asked for.
    void budgetCountsWhatBlocksCost()
    {
#ifdef VORKEL_OWN_ALLOCATOR
        QSKIP("The sanitizer's allocator keeps books of its own.");
#endif
        QFETCH(int, size);
        QFETCH(int, resized);
        constexpr int kBlocks = 20000;
        XmlMemoryBudget budget(qint64(1) << 30);
        const XML_Memory_Handling_Suite* suite = XmlMemoryBudget::Suite();
        std::vector<void*> blocks;
        blocks.reserve(kBlocks);
        const size_t before = mallinfo2().uordblks;
        {
            const XmlMemoryBudget::Use use(budget);
            for (int i = 0; i < kBlocks; ++i) {
                void* block = suite->malloc_fcn(size_t(size));
                QVERIFY(block);
                if (resized > 0) {
                    block = suite->realloc_fcn(block, size_t(resized));
                    QVERIFY(block);
                }
                blocks.push_back(block);
            }
        }
        const qint64 inUse = qint64(mallinfo2().uordblks - before);
        const qint64 held = budget.held();
        {
            const XmlMemoryBudget::Use use(budget);
            for (void* block : blocks)
                suite->free_fcn(block);
        }
        // A block freed by a move may wait in the allocator's cache, counted
        // as in use: a few of them at most.
        QVERIFY2(std::abs(held - inUse) <= inUse / 100,
                 qPrintable(QStringLiteral("budget %1, allocator %2").arg(held).arg(inUse)));
        QCOMPARE(budget.held(), 0);
        QVERIFY(!budget.exceeded());
    }

    // Entities may add to the file, but not many times over.
    void entityAmplificationRefused()
    {
        QByteArray xml = "<!DOCTYPE testing [<!ENTITY e \"" + QByteArray(1000, 'x') +
                         "\">]>\n<testing><quest questtext='q'><a><t>";
        for (int i = 0; i < 2000; ++i)
            xml += "&e;";
        xml += "</t><f>1</f></a></quest></testing>";
        const TestFileRead read = ReadTestData(xml);
        QCOMPARE(read.end, TestFileEnd::Failed);
        QVERIFY2(read.error.startsWith(QStringLiteral("Entity references would expand")),
                 qPrintable(read.error));
    }
};

QTEST_GUILESS_MAIN(TestFileInputTest)
#include "tst_testfile_input.moc"
