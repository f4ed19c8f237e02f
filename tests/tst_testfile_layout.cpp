// The test file writer's layout: the example file byte for byte, empty parts,
// the escapes in attributes and element text, and texts that come back
// unchanged through a written file.
#include "testfile/testfile.h"
#include "testfiles.h"
#include "testsummary.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{

// Holds no line break, so each expected document adds the "\r\n" that ends the declaration's line.
const QByteArray kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)";

} // namespace

// Qt Test pairs a slot with the table slot of the same name plus _data and runs it once per row,
// so the two must be renamed together. The slots share no state.
class TestFileLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void writerReproducesTheExampleFile()
    {
        const QByteArray expected = ReadFileBytes(QStringLiteral(VORKEL_TEST_DATA "/sample.xtest"));
        // Checks the sample itself first: a copy whose line breaks were converted to LF fails here
        // instead of as a mismatch of the whole file.
        QVERIFY(expected.contains("\r\n  <quest questtext=\"2 + 2 = ?\">\r\n"));
        QByteArray written;
        QString error;
        QVERIFY2(TestFileBytes(QStringLiteral("Sample test"), SampleQuests(), &written, &error),
                 qPrintable(error));
        QCOMPARE(written, expected);
    }

    // The reverse of the writer's test: both tie the same sample to SampleQuests(), one from
    // quests to bytes, the other from bytes to quests.
    void exampleFileReads()
    {
        const TestFileRead read = ReadTestFile(QStringLiteral(VORKEL_TEST_DATA "/sample.xtest"));
        QCOMPARE(read.end, TestFileEnd::Complete);
        QVERIFY(read.hasTitle);
        QCOMPARE(read.title, QStringLiteral("Sample test"));
        QCOMPARE(Summary(read.quests), Summary(SampleQuests()));
    }

    void emptyPartsUseEmptyElements()
    {
        TQuests quests;
        // A question without answers shrinks to a single element, while an answer without text
        // keeps its block and only its answertext shrinks.
        quests.push_back(MakeQuest(QString(), {}));
        quests.push_back(MakeQuest(QStringLiteral("q"), {{QString(), true}}));
        QByteArray written;
        QString error;
        QVERIFY(TestFileBytes(QString(), quests, &written, &error));
        QCOMPARE(written, kDeclaration + "\r\n"
                                         "<testing title=\"\">\r\n"
                                         "  <quest questtext=\"\"/>\r\n"
                                         "  <quest questtext=\"q\">\r\n"
                                         "    <answer>\r\n"
                                         "      <answertext/>\r\n"
                                         "      <isright>True</isright>\r\n"
                                         "    </answer>\r\n"
                                         "  </quest>\r\n"
                                         "</testing>\r\n");

        // The buffer still holds the previous document. The exact comparison below therefore also
        // shows that TestFileBytes replaces what is there and does not append to it.
        QVERIFY(TestFileBytes(QString(), {}, &written, &error));
        QCOMPARE(written, kDeclaration + "\r\n<testing title=\"\"/>\r\n");
        // A test without questions does not bring its title back.
        const TestFileRead read = ReadTestData(written);
        // The document is well-formed, so the result is an end of its own, neither Complete nor
        // Failed.
        QCOMPARE(read.end, TestFileEnd::NoQuestions);
        QVERIFY(!read.hasTitle);
    }

    // Exactly the escapes the format lists, plus what a parser needs to give
    // the text back: "]]>" in element text, line breaks, and tabs in attribute
    // values (which a parser turns into spaces).
    void writtenEscapes_data()
    {
        // One text with its two expected spellings: "attribute" for the title and questtext,
        // "element" for answertext.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<QByteArray>("element");
        QTest::newRow("markup") << QStringLiteral(R"(a & b < c > d "e" 'f')")
                                << QByteArray(R"(a &amp; b &lt; c > d &quot;e&quot; 'f')")
                                << QByteArray(R"(a &amp; b &lt; c > d "e" 'f')");
        // In element text only a ">" that completes "]]>" is escaped. The "]>", the lone ">" and
        // the closing "]]" stay as they are, and the attribute needs no escape at all.
        QTest::newRow("CDATA end") << QStringLiteral("x]]>y]>z>]]") << QByteArray("x]]>y]>z>]]")
                                   << QByteArray("x]]&gt;y]>z>]]");
        // A parser turns a raw CR, or CR LF, into a single LF, so a CR survives only as &#13;. A
        // tab in element text is not changed by parsing and stays raw.
        QTest::newRow("line breaks and tabs")
            << QStringLiteral("1\r\n2\n3\r\t4") << QByteArray("1&#13;&#10;2&#10;3&#13;&#9;4")
            << QByteArray("1&#13;&#10;2&#10;3&#13;\t4");
        // An ampersand is escaped even where it seems to start an entity: "&amp;" is written as
        // "&amp;amp;" and reads back as the same five characters.
        QTest::newRow("entity look-alikes")
            << QStringLiteral("&amp; &#10;") << QByteArray("&amp;amp; &amp;#10;")
            << QByteArray("&amp;amp; &amp;#10;");
        QTest::newRow("outside ASCII as UTF-8")
            << QStringLiteral("é Ж € 😀") << QStringLiteral("é Ж € 😀").toUtf8()
            << QStringLiteral("é Ж € 😀").toUtf8();
        // Plain text is copied in blocks of several characters: each character
        // that needs care, at every place in and across such blocks, inside a
        // long plain text.
        const struct {
            const char* name;
            // May be more than one UTF-16 unit: "]]>" takes three and the emoji a surrogate pair,
            // so a block boundary can also fall inside it.
            QString character;
            QByteArray attribute;
            QByteArray element;
        } special[] = {
            {"ampersand", QStringLiteral("&"), "&amp;", "&amp;"},
            {"less-than", QStringLiteral("<"), "&lt;", "&lt;"},
            {"greater-than", QStringLiteral(">"), ">", ">"},
            {"CDATA end", QStringLiteral("]]>"), "]]>", "]]&gt;"},
            {"quote", QStringLiteral("\""), "&quot;", "\""},
            {"CR", QStringLiteral("\r"), "&#13;", "&#13;"},
            {"LF", QStringLiteral("\n"), "&#10;", "&#10;"},
            {"tab", QStringLiteral("\t"), "&#9;", "\t"},
            {"DEL", QStringLiteral("\x7f"), "\x7f", "\x7f"},
            {"e acute", QStringLiteral("é"), "\xc3\xa9", "\xc3\xa9"},
            {"emoji", QStringLiteral("😀"), "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        };
        // Must stay ASCII and free of characters that need an escape: its bytes are then the same
        // in Latin-1, in UTF-8 and in both expected columns.
        const QString plain = QStringLiteral("The quick brown fox jumps");
        for (const auto& c : special) {
            // The text has 25 characters, so even at 17 there are 8 plain ones after the
            // insertion. With 11 entries and 18 places this adds 198 rows.
            for (int at = 0; at <= 17; ++at) {
                const QString text = plain.left(at) + c.character + plain.mid(at);
                const QByteArray head = plain.left(at).toLatin1();
                const QByteArray tail = plain.mid(at).toLatin1();
                QTest::addRow("%s at %d of a plain text", c.name, at)
                    << text << head + c.attribute + tail << head + c.element + tail;
            }
        }
    }

    void writtenEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, attribute);
        QFETCH(QByteArray, element);
        TQuests quests;
        // The same text serves as title, question and answer, so each row checks the attribute
        // spelling twice and the element spelling once.
        quests.push_back(MakeQuest(text, {{text, false}}));
        QByteArray written;
        QString error;
        QVERIFY2(TestFileBytes(text, quests, &written, &error), qPrintable(error));
        QCOMPARE(written, kDeclaration + "\r\n<testing title=\"" + attribute +
                              "\">\r\n"
                              "  <quest questtext=\"" +
                              attribute +
                              "\">\r\n"
                              "    <answer>\r\n"
                              "      <answertext>" +
                              element +
                              "</answertext>\r\n"
                              "      <isright>False</isright>\r\n"
                              "    </answer>\r\n"
                              "  </quest>\r\n"
                              "</testing>\r\n");
        // Matching bytes alone would not show that the escapes can be undone, so the document is
        // also read back. Summary() takes only the quests, hence the separate check of the title.
        const TestFileRead read = ReadTestData(written);
        QCOMPARE(read.end, TestFileEnd::Complete);
        QCOMPARE(read.title, text);
        QCOMPARE(Summary(read.quests), Summary(quests));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF line breaks") << QStringLiteral("first\r\nsecond\r\n\r\nthird");
        QTest::newRow("LF and lone CR") << QStringLiteral("a\nb\rc\n");
        QTest::newRow("only a line break") << QStringLiteral("\r\n");
        QTest::newRow("tabs") << QStringLiteral("\tcol1\tcol2\t");
        // The rows of nothing but white space would catch a reader or writer that trims text or
        // drops it as mere indentation.
        QTest::newRow("one space") << QStringLiteral(" ");
        QTest::newRow("spaces only") << QStringLiteral("   ");
        QTest::newRow("outer spaces") << QStringLiteral("  padded  ");
        QTest::newRow("markup characters") << QStringLiteral(R"(a & b < c > d "e" 'f' ]]> &amp;)");
        QTest::newRow("Cyrillic") << QStringLiteral("Столица Франции?");
        QTest::newRow("emoji") << QStringLiteral("Smile 😀 and 👍🏽");
        // QString compares null and empty as equal, so this row passes whichever of the two the
        // reader returns.
        QTest::newRow("empty") << QString();
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        // The text as title, question and answer, beside a plain question.
        TQuests quests;
        // The second answer puts a letter before the text, so white space is tried both alone and
        // next to other characters.
        quests.push_back(MakeQuest(text, {{text, true}, {QStringLiteral("x") + text, false}}));
        quests.push_back(MakeQuest(QStringLiteral("plain"), {{QStringLiteral("p"), false}}));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(path, text, quests, &error), qPrintable(error));
        const QByteArray bytes = ReadFileBytes(path);
        // Only the layout puts raw line breaks into the file.
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        // Declaration 1, testing tags 2, first question 2 + 2 * 4 = 10, second 2 + 4 = 6: 19
        // lines. A raw CR LF from the text would pass the check above but raise this count.
        QCOMPARE(bytes.count('\n'), 19);

        const TestFileRead read = ReadTestFile(path);
        QCOMPARE(read.end, TestFileEnd::Complete);
        QCOMPARE(read.title, text);
        // A mismatch leaves the slot here, before quests[0] is indexed.
        QCOMPARE(read.quests.size(), size_t(2));
        QCOMPARE(read.quests[0].Text, text);
        QCOMPARE(read.quests[0].Answers[0].Text, text);
        QCOMPARE(read.quests[0].Answers[1].Text, QStringLiteral("x") + text);
        // Adds what the single comparisons leave out: the right and wrong marks and the plain
        // question.
        QCOMPARE(Summary(read.quests), Summary(quests));
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFileLayoutTest)
#include "tst_testfile_layout.moc"
