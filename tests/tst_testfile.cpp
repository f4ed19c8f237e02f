// The test file reader and writer: the written layout, round trips, and what a
// read leaves behind when the file does not follow the structure.
#include "booltext.h"
#include "testfile.h"
#include "testfiles.h"
#include "testsummary.h"

#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The first line expected in written files, without its line break; the tests add the CR LF. The
// writer has to match it byte for byte.
const QByteArray kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)";

} // namespace

// Covers the path from questions to XML bytes and back. TestFileBytes and WriteTestFile turn a
// title and questions into a file, whose layout is checked; ReadTestData and ReadTestFile return
// the questions with a state that tells how the read ended. Summary turns a question list into one
// line of text, so that two lists can be compared by content and a failure shows what differs. A
// read that stops early keeps what it had taken by then, and the structure rows pin down how much
// that is.
class TestFileTest : public QObject
{
    Q_OBJECT

private slots:
    void writerReproducesTheExampleFile()
    {
        const QByteArray expected = ReadFileBytes(QStringLiteral(VORKEL_TEST_DATA "/sample.xtest"));
        // Guards the test data: a checkout that changed the line ends to LF fails here and does
        // not look like an error in the writer.
        QVERIFY(expected.contains("\r\n  <quest questtext=\"2 + 2 = ?\">\r\n"));
        QByteArray written;
        QString error;
        QVERIFY2(TestFileBytes(QStringLiteral("Sample test"), SampleQuests(), &written, &error),
                 qPrintable(error));
        QCOMPARE(written, expected);
    }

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
        std::vector<std::unique_ptr<TQuest>> quests;
        // A question without answers closes itself. An answer with an empty text still gets both
        // children, since the reader takes the first child as text and the last as flag; without
        // the first, the flag would become the text.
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

        QVERIFY(TestFileBytes(QString(), {}, &written, &error));
        QCOMPARE(written, kDeclaration + "\r\n<testing title=\"\"/>\r\n");
        // A test without questions does not bring its title back.
        const TestFileRead read = ReadTestData(written);
        QCOMPARE(read.end, TestFileEnd::NoQuestions);
        QVERIFY(!read.hasTitle);
    }

    // Exactly the escapes the format lists, plus what a parser needs to give
    // the text back: "]]>" in element text, line breaks, and tabs in attribute
    // values (which a parser turns into spaces).
    void writtenEscapes_data()
    {
        // One text, two expected forms: the attribute form serves the title and questtext, the
        // element form answertext.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<QByteArray>("element");
        // The double quote is escaped in attributes because double quotes enclose them. The
        // apostrophe and a plain > need nothing in either place.
        QTest::newRow("markup") << QStringLiteral(R"(a & b < c > d "e" 'f')")
                                << QByteArray(R"(a &amp; b &lt; c > d &quot;e&quot; 'f')")
                                << QByteArray(R"(a &amp; b &lt; c > d "e" 'f')");
        // XML forbids ]]> in element text, so > is escaped there when two brackets stand right
        // before it. In this text that is the first >; the one after a single bracket, the one
        // after z and the closing brackets stay.
        QTest::newRow("CDATA end") << QStringLiteral("x]]>y]>z>]]") << QByteArray("x]]>y]>z>]]")
                                   << QByteArray("x]]&gt;y]>z>]]");
        // A parser turns a raw CR LF or lone CR in the file into LF, so CR and LF are written as
        // character references, which are exempt from that.
        QTest::newRow("line breaks and tabs")
            << QStringLiteral("1\r\n2\n3\r\t4") << QByteArray("1&#13;&#10;2&#10;3&#13;&#9;4")
            << QByteArray("1&#13;&#10;2&#10;3&#13;\t4");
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
        // 25 plain characters. Put in at 0 to 17, the special one meets every offset of a block of
        // up to 16 characters and the start of the next, with at least 8 plain characters after
        // it.
        const QString plain = QStringLiteral("The quick brown fox jumps");
        for (const auto& c : special) {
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
        std::vector<std::unique_ptr<TQuest>> quests;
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
        QTest::newRow("one space") << QStringLiteral(" ");
        // Blanks between elements are layout and are dropped, but a text made of nothing else has
        // to survive, both in an attribute and in an answer.
        QTest::newRow("spaces only") << QStringLiteral("   ");
        QTest::newRow("outer spaces") << QStringLiteral("  padded  ");
        QTest::newRow("markup characters") << QStringLiteral(R"(a & b < c > d "e" 'f' ]]> &amp;)");
        QTest::newRow("Cyrillic") << QStringLiteral("Столица Франции?");
        QTest::newRow("emoji") << QStringLiteral("Smile 😀 and 👍🏽");
        QTest::newRow("empty") << QString();
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        // The text as title, question and answer, beside a plain question.
        std::vector<std::unique_ptr<TQuest>> quests;
        // The second answer puts a plain letter before the text, so that its first character is
        // met both at the start of a value and inside one.
        quests.push_back(MakeQuest(text, {{text, true}, {QStringLiteral("x") + text, false}}));
        quests.push_back(MakeQuest(QStringLiteral("plain"), {{QStringLiteral("p"), false}}));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xtest"));
        QString error;
        QVERIFY2(WriteTestFile(path, text, quests, &error), qPrintable(error));
        const QByteArray bytes = ReadFileBytes(path);
        // Only the layout puts raw line breaks into the file.
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        // The declaration and the root's start and end take 3 lines. The first question takes 2
        // for itself and 4 for each of its two answers, so 10; the second takes 2 and 4, so 6. 3 +
        // 10 + 6 = 19. An empty text changes nothing, as its element still has a line.
        QCOMPARE(bytes.count('\n'), 19);

        const TestFileRead read = ReadTestFile(path);
        QCOMPARE(read.end, TestFileEnd::Complete);
        QCOMPARE(read.title, text);
        QCOMPARE(read.quests.size(), size_t(2));
        QCOMPARE(read.quests[0]->Text, text);
        QCOMPARE(read.quests[0]->Answers[0]->Text, text);
        QCOMPARE(read.quests[0]->Answers[1]->Text, QStringLiteral("x") + text);
        QCOMPARE(Summary(read.quests), Summary(quests));
    }

    // Each row: the file's content, how the read ends, the title taken (or
    // "(none)"), what was read, and a part of the error message.
    void structure_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<TestFileEnd>("end");
        QTest::addColumn<QString>("title");
        // In the form Summary gives: " ; " between questions, " | " between answers, + before a
        // right answer and - before a wrong one. "Q1: +a ; Q2: -b" is two questions with one
        // answer each, and "Q: " is a question left without answers.
        QTest::addColumn<QString>("quests");
        QTest::addColumn<QString>("error");
        const QString none = QStringLiteral("(none)");
        // A complete question that reads as "Q1: +a". Before a broken part it shows that earlier
        // questions are kept, after it that reading has stopped.
        const QByteArray q1 =
            R"(<quest questtext="Q1"><answer><answertext>a</answertext><isright>True</isright></answer></quest>)";

        QTest::newRow("root without children")
            << QByteArray(R"(<testing title="T"/>)") << TestFileEnd::NoQuestions << none
            << QString() << QString();
        QTest::newRow("root with only blanks")
            << QByteArray("<testing title=\"T\">\r\n  \r\n</testing>") << TestFileEnd::NoQuestions
            << none << QString() << QString();
        // A missing title gets a default name, while the empty one in the next row is a title and
        // stays empty.
        QTest::newRow("no title attribute")
            << "<testing>" + q1 + "</testing>" << TestFileEnd::Complete
            << QStringLiteral("Untitled test") << QStringLiteral("Q1: +a") << QString();
        QTest::newRow("empty title attribute")
            << "<testing title=''>" + q1 + "</testing>" << TestFileEnd::Complete << QString()
            << QStringLiteral("Q1: +a") << QString();
        // The read ends at the second question without an error message. The first is kept, the
        // third is not reached.
        QTest::newRow("question without answers")
            << "<testing title='T'>" + q1 + "<quest questtext='Q2'>\n  </quest>" + q1 + "</testing>"
            << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T")
            << QStringLiteral("Q1: +a") << QString();
        // A comment in the root is not skipped but stands in the place of a question. It has no
        // children, so it ends the read just as a question without answers does. The text, CDATA
        // and processing instruction below do the same.
        QTest::newRow("comment in root")
            << "<testing title='T'>" + q1 + "<!-- note -->" + q1 + "</testing>"
            << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T")
            << QStringLiteral("Q1: +a") << QString();
        QTest::newRow("text in root") << "<testing title='T'>" + q1 + "stray" + q1 + "</testing>"
                                      << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T")
                                      << QStringLiteral("Q1: +a") << QString();
        // The title is taken before the questions, so it is there though none was read. A root
        // without children, in contrast, gives no title.
        QTest::newRow("CDATA in root")
            << "<testing title='T'><![CDATA[x]]>" + q1 + "</testing>"
            << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T") << QString() << QString();
        QTest::newRow("processing instruction in root")
            << "<testing title='T'>" + q1 + "<?note x?></testing>"
            << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T")
            << QStringLiteral("Q1: +a") << QString();
        // Messages count questions from 1. One without questtext is not added to the list, unlike
        // one that fails in its answers, which stays.
        QTest::newRow("missing questtext")
            << "<testing title='T'>" + q1 +
                   "<quest><answer><answertext>b</answertext><isright>1</isright></answer></"
                   "quest>" +
                   q1 + "</testing>"
            << TestFileEnd::Failed << QStringLiteral("T") << QStringLiteral("Q1: +a")
            << QStringLiteral("Question 2 has no \"questtext\" attribute");
        // The comment splits the answer text into two text nodes with a node between them, and the
        // read fails rather than joining them. Q2 stays with its first answer b; the broken answer
        // and the e after it are lost.
        QTest::newRow("answer text with two nodes")
            << "<testing title='T'>" + q1 +
                   "<quest questtext='Q2'><answer><answertext>b</answertext><isright>0</isright>"
                   "</answer><answer><answertext>c<!--x-->d</answertext><isright>1</isright>"
                   "</answer><answer><answertext>e</answertext><isright>1</isright></answer>"
                   "</quest></testing>"
            << TestFileEnd::Failed << QStringLiteral("T") << QStringLiteral("Q1: +a ; Q2: -b")
            << QStringLiteral("Element does not contain a single text node");
        // A failing answer is dropped as a whole, though its text was fine, while its question
        // remains.
        QTest::newRow("flag holding an element")
            << QByteArray("<testing title='T'><quest questtext='Q'><answer><answertext>b"
                          "</answertext><isright><b>1</b></isright></answer></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("T") << QStringLiteral("Q: ")
            << QStringLiteral("Element does not contain a single text node");
        QTest::newRow("bad flag")
            << QByteArray("<testing title='T'><quest questtext='Q'><answer><answertext>a"
                          "</answertext><isright>False</isright></answer><answer><answertext>b"
                          "</answertext><isright>yes</isright></answer></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("T") << QStringLiteral("Q: -a")
            << QStringLiteral("'yes' is not a valid boolean value");
        // An empty flag element counts as the empty text and is refused as a value, not for lack
        // of a text node. As an answer's text the same empty element is allowed, since the writer
        // makes it for an empty text.
        QTest::newRow("empty flag")
            << QByteArray("<testing><quest questtext='Q'><answer><answertext>a</answertext>"
                          "<isright/></answer></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("Untitled test") << QStringLiteral("Q: ")
            << QStringLiteral("'' is not a valid boolean value");
        QTest::newRow("empty answer element")
            << QByteArray("<testing><quest questtext='Q'><answer><answertext>a</answertext>"
                          "<isright>1</isright></answer><answer/></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("Untitled test") << QStringLiteral("Q: +a")
            << QStringLiteral("Answer 2 of question 1 holds neither a text nor a right flag");
        QTest::newRow("comment standing as an answer")
            << QByteArray("<testing><quest questtext='Q'><!-- c --></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("Untitled test") << QStringLiteral("Q: ")
            << QStringLiteral("Answer 1 of question 1 holds neither");
        // Depth and position decide what an element is. Attributes do count by name: title on the
        // root and questtext on the question, while the question's title and the root's x are
        // ignored.
        QTest::newRow("element names do not matter")
            << QByteArray("<a title='T' x='1'><b questtext='Q' title='no'><c><d>t</d><e>1</e>"
                          "</c><c><e>u</e><e>0</e></c></b></a>")
            << TestFileEnd::Complete << QStringLiteral("T") << QStringLiteral("Q: +t | -u")
            << QString();
        // The first child is the text and the last is the flag, whatever they are called. Here
        // True becomes the text and Paris is tried as the flag.
        QTest::newRow("flag first, text last")
            << QByteArray("<testing><quest questtext='Q'><answer><isright>True</isright>"
                          "<answertext>Paris</answertext></answer></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("Untitled test") << QStringLiteral("Q: ")
            << QStringLiteral("'Paris' is not a valid boolean value");
        // The one child is both first and last, so 1 is the text and also makes the answer right.
        QTest::newRow("single child is text and flag")
            << QByteArray(
                   "<testing><quest questtext='Q'><answer><x>1</x></answer></quest></testing>")
            << TestFileEnd::Complete << QStringLiteral("Untitled test") << QStringLiteral("Q: +1")
            << QString();
        QTest::newRow("middle children ignored")
            << QByteArray("<testing><quest questtext='Q'><answer><t>a</t><junk><x/></junk>"
                          "<!--c--><f>0</f></answer></quest></testing>")
            << TestFileEnd::Complete << QStringLiteral("Untitled test") << QStringLiteral("Q: -a")
            << QString();
        // Other nodes can give the text and flag too. In the first answer one CDATA section holds
        // the text and the one inside t the flag 1. In the second the comment gives the text c,
        // and the data TRUE of the processing instruction gives the flag.
        QTest::newRow("other node kinds as answer children")
            << QByteArray("<testing><quest questtext='Q'><answer><![CDATA[<b>]]><t><![CDATA[1]]>"
                          "</t></answer><answer><!--c--><?p TRUE?></answer></quest></testing>")
            << TestFileEnd::Complete << QStringLiteral("Untitled test")
            << QStringLiteral("Q: +<b> | +c") << QString();
        QTest::newRow("several right answers kept")
            << QByteArray("<testing><quest questtext='Q'><answer><t>a</t><f>1</f></answer>"
                          "<answer><t>b</t><f>true</f></answer></quest></testing>")
            << TestFileEnd::Complete << QStringLiteral("Untitled test")
            << QStringLiteral("Q: +a | +b") << QString();
        // Blanks around the children of an answer are layout, so t is the first child, but the
        // blank inside t is the text. The second answer holds nothing but layout and counts as
        // having no children.
        QTest::newRow("blank answer text kept, blank answer dropped")
            << QByteArray("<testing><quest questtext='Q'><answer>\n <t> </t>\n <f>0</f>\n"
                          "</answer><answer> </answer></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("Untitled test") << QStringLiteral("Q: - ")
            << QStringLiteral("Answer 2 of question 1 holds neither");
        QTest::newRow("text keeps its own blanks")
            << QByteArray("<testing><quest questtext='Q'><answer><t>\n  Paris\n</t><f>1</f>"
                          "</answer></quest></testing>")
            << TestFileEnd::Complete << QStringLiteral("Untitled test")
            << QStringLiteral("Q: +\n  Paris\n") << QString();
    }

    void structure()
    {
        QFETCH(QByteArray, xml);
        QFETCH(TestFileEnd, end);
        QFETCH(QString, title);
        QFETCH(QString, quests);
        QFETCH(QString, error);
        const TestFileRead read = ReadTestData(xml);
        QVERIFY2(read.end == end, qPrintable(read.error));
        // hasTitle tells a title that was not taken from one that is empty; the string alone could
        // not.
        QCOMPARE(read.hasTitle ? read.title : QStringLiteral("(none)"), title);
        QCOMPARE(Summary(read.quests), quests);
        // A row gives a part of the message. Where it gives none the message must be empty, also
        // when the read ended early at a question without answers.
        if (error.isEmpty())
            QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        else
            QVERIFY2(read.error.contains(error), qPrintable(read.error));
    }

    void rightFlags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("expected"); // 1 right, 0 wrong, -1 refused
        // Numbers follow the system's format, so the 2.5 row holds 2,5 where the separator is a
        // comma.
        const QString dp = QLocale::system().decimalPoint();
        QTest::newRow("True") << QStringLiteral("True") << 1;
        QTest::newRow("tRUE") << QStringLiteral("tRUE") << 1;
        QTest::newRow("false") << QStringLiteral("false") << 0;
        QTest::newRow("FALSE") << QStringLiteral("FALSE") << 0;
        QTest::newRow("1") << QStringLiteral("1") << 1;
        QTest::newRow("-1") << QStringLiteral("-1") << 1;
        QTest::newRow("2.5") << QStringLiteral("2") + dp + QStringLiteral("5") << 1;
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("0.0") << QStringLiteral("0") + dp + QStringLiteral("0") << 0;
        QTest::newRow("-0") << QStringLiteral("-0") << 0;
        // Blanks around a number are allowed, but not after a word: "True " is refused below.
        QTest::newRow("padded number") << QStringLiteral("  7  ") << 1;
        QTest::newRow("exponent") << QStringLiteral("1e-3") << 1;
        QTest::newRow("zero exponent") << QStringLiteral("0E+99") << 0;
        QTest::newRow("huge") << QStringLiteral("1e999") << 1;
        // As a double, 1e-999 becomes 0 and 1e999 infinity. Both must count as right, so the
        // result cannot rest on a conversion to double.
        QTest::newRow("tiny is not zero") << QStringLiteral("1e-999") << 1;
        QTest::newRow("yes") << QStringLiteral("yes") << -1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("True with blank") << QStringLiteral("True ") << -1;
        QTest::newRow("two separators")
            << QStringLiteral("1") + dp + QStringLiteral("2") + dp + QStringLiteral("3") << -1;
        QTest::newRow("exponent without digits") << QStringLiteral("1e") << -1;
        QTest::newRow("hexadecimal") << QStringLiteral("0x1") << -1;
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("١") << -1;
    }

    void rightFlags()
    {
        QFETCH(QString, flag);
        QFETCH(int, expected);
        const std::optional<bool> value = TextToBool(flag);
        // TextToBool gives no value for a refused text, so -1 pairs with an empty optional and 0
        // or 1 with a filled one.
        QCOMPARE(value.has_value(), expected >= 0);
        if (value)
            QCOMPARE(int(*value), expected);

        // The same through a file.
        QString escaped = flag;
        // The ampersand goes first; the other way round, the one in a new entity would be escaped
        // again.
        escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
        const QByteArray xml = "<testing><quest questtext='Q'><answer><t>a</t><f>" +
                               escaped.toUtf8() + "</f></answer></quest></testing>";
        const TestFileRead read = ReadTestData(xml);
        if (expected < 0) {
            QCOMPARE(read.end, TestFileEnd::Failed);
            QCOMPARE(read.error, QStringLiteral("'%1' is not a valid boolean value").arg(flag));
        } else {
            QCOMPARE(read.end, TestFileEnd::Complete);
            QCOMPARE(read.quests[0]->Answers[0]->IsRight, expected == 1);
        }
    }

    void booleansAreWrittenAsWords()
    {
        // The same words stand in the isright elements expected above, so another spelling or case
        // would change the file layout.
        QCOMPARE(BoolToText(true), QStringLiteral("True"));
        QCOMPARE(BoolToText(false), QStringLiteral("False"));
    }

    void otherEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString xml = QStringLiteral("<testing title='Café'><quest questtext='Ünï'><answer>"
                                           "<t>ñ</t><f>1</f></answer></quest></testing>");
        QTest::newRow("UTF-8 with byte-order mark") << "\xEF\xBB\xBF" + xml.toUtf8();
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 with byte-order mark") << QByteArray(utf16.encode(xml));
        // Here é is the single byte E9, which is not valid UTF-8 before a quote, so the text comes
        // out right when the declaration is followed.
        QTest::newRow("declared ISO-8859-1")
            << "<?xml version='1.0' encoding='ISO-8859-1'?>\n" + xml.toLatin1();
    }

    void otherEncodings()
    {
        QFETCH(QByteArray, bytes);
        const TestFileRead read = ReadTestData(bytes);
        QVERIFY2(read.end == TestFileEnd::Complete, qPrintable(read.error));
        QCOMPARE(read.title, QStringLiteral("Café"));
        QCOMPARE(Summary(read.quests), QStringLiteral("Ünï: +ñ"));
    }
};

// Gives the tests a QCoreApplication, so they run without a display.
QTEST_GUILESS_MAIN(TestFileTest)
#include "tst_testfile.moc"
