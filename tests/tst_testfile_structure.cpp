// What a read leaves behind when the file does not follow the structure of a
// test, and files in encodings other than plain UTF-8.
#include "testfile/testfile.h"
#include "testsummary.h"

#include <QStringEncoder>
#include <QTest>

// Passes small documents to ReadTestData and checks how the read ended, the title, the questions
// taken and the error. Qt Test pairs a slot with the _data slot of the same name: that one fills a
// table, and the test slot runs once per row and fetches its columns by name. Summary flattens the
// questions to one string, as in "Q1: +a ; Q2: -b", with + before a right answer, - before a wrong
// one and | between answers. A structural fault keeps what was read before it, and many rows pin
// that down.
class TestFileStructureTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the file's content, how the read ends, the title taken (or
    // "(none)"), what was read, and a part of the error message.
    void structure_data()
    {
        // The values of a row must follow this column order and have these exact types. A bare
        // string literal would be stored as a QString, so the documents are built as QByteArray.
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<TestFileEnd>("end");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("quests");
        QTest::addColumn<QString>("error");
        // Stands for hasTitle being false; an empty string could not, as a title may be present
        // and empty.
        const QString none = QStringLiteral("(none)");
        const QByteArray q1 =
            R"(<quest questtext="Q1"><answer><answertext>a</answertext><isright>True</isright></answer></quest>)";

        // The title attribute is there, yet without questions no title is reported.
        QTest::newRow("root without children")
            << QByteArray(R"(<testing title="T"/>)") << TestFileEnd::NoQuestions << none
            << QString() << QString();
        QTest::newRow("root with only blanks")
            << QByteArray("<testing title=\"T\">\r\n  \r\n</testing>") << TestFileEnd::NoQuestions
            << none << QString() << QString();
        QTest::newRow("no title attribute")
            << "<testing>" + q1 + "</testing>" << TestFileEnd::Complete
            << QStringLiteral("Untitled test") << QStringLiteral("Q1: +a") << QString();
        QTest::newRow("empty title attribute")
            << "<testing title=''>" + q1 + "</testing>" << TestFileEnd::Complete << QString()
            << QStringLiteral("Q1: +a") << QString();
        // Q2 holds just white space, which counts as no answers. The read stops there: the first
        // Q1 is kept and the question after Q2 does not appear.
        QTest::newRow("question without answers")
            << "<testing title='T'>" + q1 + "<quest questtext='Q2'>\n  </quest>" + q1 + "</testing>"
            << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T")
            << QStringLiteral("Q1: +a") << QString();
        // The comment is a child of the root like a quest element, so it is taken for a question
        // with nothing in it and ends the read.
        QTest::newRow("comment in root")
            << "<testing title='T'>" + q1 + "<!-- note -->" + q1 + "</testing>"
            << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T")
            << QStringLiteral("Q1: +a") << QString();
        QTest::newRow("text in root") << "<testing title='T'>" + q1 + "stray" + q1 + "</testing>"
                                      << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T")
                                      << QStringLiteral("Q1: +a") << QString();
        QTest::newRow("CDATA in root")
            << "<testing title='T'><![CDATA[x]]>" + q1 + "</testing>"
            << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T") << QString() << QString();
        QTest::newRow("processing instruction in root")
            << "<testing title='T'>" + q1 + "<?note x?></testing>"
            << TestFileEnd::QuestionWithoutAnswers << QStringLiteral("T")
            << QStringLiteral("Q1: +a") << QString();
        QTest::newRow("missing questtext")
            << "<testing title='T'>" + q1 +
                   "<quest><answer><answertext>b</answertext><isright>1</isright></answer></"
                   "quest>" +
                   q1 + "</testing>"
            << TestFileEnd::Failed << QStringLiteral("T") << QStringLiteral("Q1: +a")
            << QStringLiteral("Question 2 has no \"questtext\" attribute");
        // The comment splits the text into the nodes c and d. Q2 stays with the answer read before
        // the fault, while the faulty answer and the one after it are absent.
        QTest::newRow("answer text with two nodes")
            << "<testing title='T'>" + q1 +
                   "<quest questtext='Q2'><answer><answertext>b</answertext><isright>0</isright>"
                   "</answer><answer><answertext>c<!--x-->d</answertext><isright>1</isright>"
                   "</answer><answer><answertext>e</answertext><isright>1</isright></answer>"
                   "</quest></testing>"
            << TestFileEnd::Failed << QStringLiteral("T") << QStringLiteral("Q1: +a ; Q2: -b")
            << QStringLiteral("Element does not contain a single text node");
        // The question is entered before its answers are read, so a fault in the first answer
        // leaves "Q: " with nothing after it.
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
        // An empty element counts as empty text, so it passes the single text node rule and fails
        // as a boolean instead.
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
        // Unlike a quest holding just white space, this one has a child, so the error is about
        // answer 1 and the end is Failed, not QuestionWithoutAnswers.
        QTest::newRow("comment standing as an answer")
            << QByteArray("<testing><quest questtext='Q'><!-- c --></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("Untitled test") << QStringLiteral("Q: ")
            << QStringLiteral("Answer 1 of question 1 holds neither");
        // Position decides: children of the root are questions, their children are answers, and
        // within an answer the first child is the text and the last the flag. The attributes x and
        // the title on b are ignored.
        QTest::newRow("element names do not matter")
            << QByteArray("<a title='T' x='1'><b questtext='Q' title='no'><c><d>t</d><e>1</e>"
                          "</c><c><e>u</e><e>0</e></c></b></a>")
            << TestFileEnd::Complete << QStringLiteral("T") << QStringLiteral("Q: +t | -u")
            << QString();
        QTest::newRow("flag first, text last")
            << QByteArray("<testing><quest questtext='Q'><answer><isright>True</isright>"
                          "<answertext>Paris</answertext></answer></quest></testing>")
            << TestFileEnd::Failed << QStringLiteral("Untitled test") << QStringLiteral("Q: ")
            << QStringLiteral("'Paris' is not a valid boolean value");
        // A lone child is both first and last, so its 1 is the text and also the true flag.
        QTest::newRow("single child is text and flag")
            << QByteArray(
                   "<testing><quest questtext='Q'><answer><x>1</x></answer></quest></testing>")
            << TestFileEnd::Complete << QStringLiteral("Untitled test") << QStringLiteral("Q: +1")
            << QString();
        // The junk element would break the single text node rule if it were read, which shows that
        // children in between are skipped.
        QTest::newRow("middle children ignored")
            << QByteArray("<testing><quest questtext='Q'><answer><t>a</t><junk><x/></junk>"
                          "<!--c--><f>0</f></answer></quest></testing>")
            << TestFileEnd::Complete << QStringLiteral("Untitled test") << QStringLiteral("Q: -a")
            << QString();
        // CDATA sections, comments and processing instructions give their content: in the second
        // answer the comment supplies the text c and the instruction the flag TRUE.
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
        // Blanks between elements are dropped, else the line break would be the first child and so
        // the text. The blank inside t is kept, hence the space after the minus, and the second
        // answer is left with no children.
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
        QCOMPARE(read.hasTitle ? read.title : QStringLiteral("(none)"), title);
        QCOMPARE(Summary(read.quests), quests);
        // A string contains the empty one in any case, so an expected empty error needs its own
        // check that nothing was reported.
        if (error.isEmpty())
            QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        else
            QVERIFY2(read.error.contains(error), qPrintable(read.error));
    }

    void otherEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString xml = QStringLiteral("<testing title='Café'><quest questtext='Ünï'><answer>"
                                           "<t>ñ</t><f>1</f></answer></quest></testing>");
        QTest::newRow("UTF-8 with byte-order mark") << "\xEF\xBB\xBF" + xml.toUtf8();
        // Utf16LE writes no byte-order mark unless this flag asks for it.
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 with byte-order mark") << QByteArray(utf16.encode(xml));
        // Without the declaration the bytes would be taken for UTF-8, where the lone E9 byte that
        // stands for é is malformed.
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

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestFileStructureTest)
#include "tst_testfile_structure.moc"
