// The printable test plugin: page layout, the sheet's texts, and the PDF it
// writes, read back with poppler's pdftotext.
#include "exportrun.h"
#include "pagination.h"
#include "printsheet.h"
#include "testfile.h"
#include "testfiles.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QtTest>

#include <vector>

namespace
{

// The macro must expand to a string literal, as it is joined to the rest of the path at compile
// time.
const QString kFixture = QStringLiteral(VORKEL_TEST_DATA "/export-sample.xtest");
const QString kPdfPlugin = QStringLiteral(VORKEL_PDF_PLUGIN);

// "30:10,20,30" is a block 30 high that may be cut at 10, 20 and 30; "+5"
// after it leaves 5 free below it, a trailing "!" makes it start a page.
std::vector<PrintBlock> parseBlocks(const QStringList& specs)
{
    std::vector<PrintBlock> blocks;
    for (QString spec : specs) {
        PrintBlock block;
        // The mark is read and removed before any number is parsed: "20!" as a whole would convert
        // to 0.
        block.newPage = spec.endsWith(u'!');
        spec.remove(u'!');
        const QStringList spaced = spec.split(u'+');
        // value(1) is an empty string when there is no "+", and that converts to 0. "60:60+10"
        // splits into "60:60" and "10", giving height 60, a break at 60 and 10 free below.
        block.spaceAfter = spaced.value(1).toDouble();
        const QStringList parts = spaced.at(0).split(u':');
        block.height = parts.at(0).toDouble();
        for (const QString& b : parts.value(1).split(u',', Qt::SkipEmptyParts))
            block.breaks.push_back(b.toDouble());
        blocks.push_back(block);
    }
    return blocks;
}

// "block@page+y[top-bottom]" for each piece.
QString describe(const PageLayout& layout)
{
    QStringList pieces;
    // page and y say where a piece lands, sliceTop and sliceBottom which part of the block it
    // shows. "1@1+0[30-120]" is block 1 from 30 to 120, at the top of the second page. Whole
    // numbers print without decimals, so the expected strings stay short.
    for (const Placement& p : layout.placements)
        pieces << QStringLiteral("%1@%2+%3[%4-%5]")
                      .arg(p.block)
                      .arg(p.page)
                      .arg(p.y)
                      .arg(p.sliceTop)
                      .arg(p.sliceBottom);
    return pieces.join(u' ');
}

QString findTool(const char* name)
{
    // Gives an empty string when the tool is not on the PATH, which initTestCase checks before any
    // test needs it.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The text of one page (1-based), or of all pages with page 0, laid out as
// on the page.
QString pdfText(const QString& pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    // The dash sends the text to standard output, so no text file is left beside the PDF. This
    // matters where a test lists the folder.
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(findTool("pdftotext"), args);
    // Also false when the tool could not be started. The caller then gets an empty text, the same
    // as for a page without text, so it has to look for something it expects.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString& pdf)
{
    QProcess p;
    p.start(findTool("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    // The leading line break ties the match to the start of a line, so "Pages:" inside another
    // field, such as a title, does not count.
    static const QRegularExpression pages(QStringLiteral("\\nPages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every page's text with runs of white space made single spaces, and
// ligatures such as "ff" as their letters.
QStringList pageTexts(const QString& pdf)
{
    QStringList pages;
    // A failed count is -1, so the loop does not run and the list stays empty; callers check its
    // size or search it.
    const int count = pdfPageCount(pdf);
    // pdftotext counts from 1 and the list from 0: pages.at(0) is page 1 of the PDF.
    for (int i = 1; i <= count; ++i)
        pages << pdfText(pdf, i).normalized(QString::NormalizationForm_KC).simplified();
    return pages;
}

int pageWith(const QStringList& pages, const QString& text)
{
    // The index is that of the first page holding the text, counted from 0. A text that also
    // occurs later, as in the answer key, is reported at its earliest page.
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).contains(text))
            return i;
    }
    return -1;
}

// A block's text with its paragraphs on lines of their own and the line
// breaks inside a paragraph as "|".
QString blockText(const QTextDocument* document)
{
    // The raw text keeps paragraph and line separators apart; toPlainText would turn both into a
    // line feed, and a line break inside a question would look like a new paragraph.
    return document->toRawText()
        .replace(QChar::ParagraphSeparator, u'\n')
        .replace(QChar::LineSeparator, u'|');
}

QStringList folderEntries(const QString& folder)
{
    // Hidden entries are listed too, so a side file whose name starts with a dot cannot go
    // unnoticed. Sorting by name keeps comparisons stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// The tests of layout, letters, key entries and sheet call the code in this process. The export
// tests run the built plugin through RunExport and judge it by its exit code, its messages and the
// files in the target folder.
class TestPluginPdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layOutPages_data();
    void layOutPages();
    void answerLetter_data();
    void answerLetter();
    void keyEntry_data();
    void keyEntry();
    void sheetText();
    void sheetBlocks();
    void exportWithoutDisplay();
    void exportInGraphicalHost();
    void questionsStayWhole();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
};

void TestPluginPdf::initTestCase()
{
    // When this slot fails Qt Test runs none of the others, so an absent tool shows up once with
    // its reason instead of as empty texts everywhere.
    QVERIFY2(!findTool("pdftotext").isEmpty() && !findTool("pdfinfo").isEmpty(),
             "pdftotext and pdfinfo (poppler-utils, installed by scripts/setup) are needed");
}

void TestPluginPdf::layOutPages_data()
{
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("pages");
    // Pages are 100 high.
    QTest::newRow("all on one page") << QStringList{"30:10,20,30", "40:20,40"}
                                     << QStringLiteral("0@0+0[0-30] 1@0+30[0-40]") << 1;
    // 60 + 40 is exactly 100: a block that just fills the room left still stays on the page.
    QTest::newRow("exactly full page")
        << QStringList{"60:60", "40:40"} << QStringLiteral("0@0+0[0-60] 1@0+60[0-40]") << 1;
    // The 30 left would take the first line, which ends at 20, but a block that fits on one page
    // is not cut.
    QTest::newRow("moves whole to the next page")
        << QStringList{"70:70", "40:20,40"} << QStringLiteral("0@0+0[0-70] 1@1+0[0-40]") << 2;
    // After the first block 50 is left: the cut at 30 fits, the one at 60 does not. The next page
    // takes 30 to 120, since going on to 150 would need 120, and the last 30 go on a third page.
    QTest::newRow("taller than a page: cut at line ends")
        << QStringList{"50:50", "150:30,60,90,120,150"}
        << QStringLiteral("0@0+0[0-50] 1@0+50[0-30] 1@1+0[30-120] 1@2+0[120-150]") << 3;
    // Only 10 is left and the first cut is at 60, so the block starts on the next page. There 40
    // remains after the first piece, too little for the 90 up to 150.
    QTest::newRow("no line fits in the room left")
        << QStringList{"90:90", "150:60,150"}
        << QStringLiteral("0@0+0[0-90] 1@1+0[0-60] 1@2+0[60-150]") << 3;
    // With no line end within reach the line itself is cut at each page height: 100, 100 and the
    // last 50.
    QTest::newRow("one line taller than a page")
        << QStringList{"250:250"} << QStringLiteral("0@0+0[0-100] 0@1+0[100-200] 0@2+0[200-250]")
        << 3;
    QTest::newRow("space between blocks")
        << QStringList{"30:30+10", "20:20"} << QStringLiteral("0@0+0[0-30] 1@0+40[0-20]") << 1;
    // 60 + 35 would fit, but with the 10 between them the second block would end at 105.
    QTest::newRow("the space counts when a block must fit")
        << QStringList{"60:60+10", "35:35"} << QStringLiteral("0@0+0[0-60] 1@1+0[0-35]") << 2;
    QTest::newRow("key starts a page")
        << QStringList{"30:30", "20:20!"} << QStringLiteral("0@0+0[0-30] 1@1+0[0-20]") << 2;
    // The mark asks for the top of a page, and a first block is there already.
    QTest::newRow("no blank page before a first block")
        << QStringList{"20:20!"} << QStringLiteral("0@0+0[0-20]") << 1;
    // An empty list still counts as one page, without placements.
    QTest::newRow("nothing") << QStringList{} << QString() << 1;
}

void TestPluginPdf::layOutPages()
{
    QFETCH(QStringList, blocks);
    QFETCH(QString, pieces);
    QFETCH(int, pages);
    const PageLayout layout = LayOutPages(parseBlocks(blocks), 100);
    QCOMPARE(describe(layout), pieces);
    QCOMPARE(layout.pageCount, pages);
}

void TestPluginPdf::answerLetter_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("letter");
    QTest::newRow("first") << 0 << QStringLiteral("A");
    // The letters run like spreadsheet columns, with no zero digit: 25 is Z and 26 is AA, not BA.
    // The 26 single and 676 double letters use up indexes 0 to 701, so 702 is the first with
    // three.
    QTest::newRow("26th") << 25 << QStringLiteral("Z");
    QTest::newRow("27th") << 26 << QStringLiteral("AA");
    QTest::newRow("28th") << 27 << QStringLiteral("AB");
    QTest::newRow("702nd") << 701 << QStringLiteral("ZZ");
    QTest::newRow("703rd") << 702 << QStringLiteral("AAA");
}

void TestPluginPdf::answerLetter()
{
    QFETCH(int, index);
    QFETCH(QString, letter);
    QCOMPARE(AnswerLetter(index), letter);
}

void TestPluginPdf::keyEntry_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QString>("entry");
    // Each number is the right flag of one answer, in order: only index 1 is set, hence B.
    QTest::newRow("one right") << QList<int>{0, 1, 0} << QStringLiteral("B");
    QTest::newRow("several right") << QList<int>{1, 0, 1, 1} << QStringLiteral("A, C, D");
    QTest::newRow("none right") << QList<int>{0, 0} << QStringLiteral("no right answer");
    // Kept apart from the row above: a question with answers but none right reads differently from
    // one with no answers at all.
    QTest::newRow("no answers") << QList<int>{} << QStringLiteral("no answers");
}

void TestPluginPdf::keyEntry()
{
    QFETCH(QList<int>, rights);
    QFETCH(QString, entry);
    std::vector<VorkelAnswer> answers;
    for (int r : rights)
        answers.push_back(VorkelAnswer{"x", static_cast<unsigned char>(r)});
    // The question only points into the vector, so its data is taken after the last push_back,
    // which could have moved it, and the vector must live until KeyEntry returns.
    const VorkelQuestion q{"q", uint32_t(answers.size()),
                           answers.empty() ? nullptr : answers.data()};
    QCOMPARE(KeyEntry(q, PrintWordsFor(QLocale::English)), entry);
}

void TestPluginPdf::sheetText()
{
    // CR LF becomes one separator, not two, and a lone CR or LF one each. U+2028 breaks a line
    // inside a paragraph, so a question of several lines remains one paragraph.
    QCOMPARE(SheetText("a\r\nb\rc\nd"), QStringLiteral("a\u2028b\u2028c\u2028d"));
    // Each Cyrillic letter takes two bytes in UTF-8, so reading the bytes as Latin-1 would show
    // here.
    QCOMPARE(SheetText("Тест"), QStringLiteral("Тест"));
    QCOMPARE(SheetText(nullptr), QString());
}

// One block for the heading, one per question, and the key on a page of its
// own; each may be cut only at the end of one of its lines.
void TestPluginPdf::sheetBlocks()
{
    // The questions below hold bare pointers into these vectors, and the test holds one into the
    // questions; all of them have to outlive build().
    std::vector<VorkelAnswer> two = {{"Lyon", 0}, {"Paris", 1}};
    std::vector<VorkelAnswer> several = {{"2", 1}, {"4", 0}, {"7", 1}};
    const std::vector<VorkelQuestion> questions = {{"Capital\r\nof France?", 2, two.data()},
                                                   {"Primes?", 3, several.data()}};
    const VorkelTest test{VORKEL_TEST_VERSION, 2, questions.data(), nullptr};
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    // Text is measured in the units of the paint device, so the resolution is settled before the
    // sheet is given the writer.
    writer.setResolution(300);
    PrintSheet sheet(&writer, 2000, PrintWordsFor(QLocale::English));
    sheet.build(test, QStringLiteral("Geo"));

    QCOMPARE(sheet.blockCount(), 4);
    QCOMPARE(blockText(sheet.document(0)), QStringLiteral("Geo\nName: ") + QString(40, u'_'));
    // The CR LF in the question shows as "|", so it stayed inside the paragraph. U+FFFC is the
    // character a QTextDocument holds in place of an inline object; one stands before each answer
    // letter.
    QCOMPARE(blockText(sheet.document(1)),
             QStringLiteral("1.\tCapital|of France?\n\uFFFCA)\tLyon\n\uFFFCB)\tParis"));
    // The line about several answers belongs to this question, with two right ones, and must not
    // show up in the one above, which has a single right answer.
    QCOMPARE(blockText(sheet.document(2)),
             QStringLiteral("2.\tPrimes?\nSeveral answers are right.\n\uFFFCA)\t2\n\uFFFCB)\t4\n"
                            "\uFFFCC)\t7"));
    QCOMPARE(blockText(sheet.document(3)), QStringLiteral("Answer key\nGeo\n1.\tB\n2.\tA, C"));

    const std::vector<PrintBlock> blocks = sheet.printBlocks();
    QCOMPARE(blocks.size(), size_t(4));
    for (size_t i = 0; i < blocks.size(); ++i) {
        const PrintBlock& b = blocks[i];
        QCOMPARE(b.newPage, i == 3);
        // What a layout needs from the breaks: at least one, in ascending order, none at 0, where
        // a cut would leave an empty piece, and none below the block's end.
        QVERIFY(!b.breaks.empty());
        QVERIFY(std::is_sorted(b.breaks.begin(), b.breaks.end()));
        QVERIFY(b.breaks.front() > 0);
        QVERIFY(b.breaks.back() <= b.height);
    }
    // Question 1: two lines of question, two answers.
    QCOMPARE(blocks[1].breaks.size(), size_t(4));
}

// The fixture through the real plugin in a process with no display and no
// platform chosen: the plugin brings up its own offscreen one.
void TestPluginPdf::exportWithoutDisplay()
{
    QTemporaryDir dir;
    // The longest name a file may have: the side file must not be longer.
    const QString name = QString(251, u't') + QStringLiteral(".pdf");
    // 251 letters and the four characters of ".pdf" make 255, the usual limit for one name, so a
    // side file named by adding to this one could not be created.
    const QString out = dir.filePath(name);
    const ExportRun run = RunExport(kPdfPlugin, kFixture, {QStringLiteral("-o"), out});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    QCOMPARE(run.messages, QStringList());
    // The target alone: the side file used while writing must be gone by now.
    QCOMPARE(folderEntries(dir.path()), QStringList{name});
    const QByteArray pdf = ReadFileBytes(out);
    // These marks open and close a complete PDF, so a file cut short fails here. A line break may
    // follow the last one, hence the trim.
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));

    const QStringList pages = pageTexts(out);
    QVERIFY2(pages.size() >= 2, qPrintable(pages.join(u'\n')));
    const QString first = pages.first();
    // The tags in the title are expected as typed: texts are printed as plain text, not read as
    // markup.
    QVERIFY2(first.startsWith(QStringLiteral("Geography & <b>more</b> Second line Name:")),
             qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("1. Capital of France? A) Lyon B) Paris C) Marseille")));
    QVERIFY(first.contains(QStringLiteral("2. Which numbers are prime? Tick every one. Several "
                                          "answers are right. A) 2 B) 4 C) 7 D) 9")));
    QVERIFY(first.contains(QStringLiteral("3. Столица России? A) Санкт-Петербург B) Москва")));
    QVERIFY(pageWith(pages, QStringLiteral("4. Markup <script>alert(\"x\")</script> & signs ~ = # "
                                           "{ } : \\ 'quoted'")) >= 0);
    // The three f in a row may be stored as a ligature; the normalisation in pageTexts gives the
    // letters back.
    QVERIFY(pageWith(pages, QStringLiteral("Donaudampfschifffahrts")) >= 0);

    // The key alone on the last page, after every question.
    const QString key = pages.last();
    QVERIFY2(key.startsWith(QStringLiteral("Answer key Geography & <b>more</b> Second line 1. B "
                                           "2. A, C 3. B 4. A 5. no right answer 6. A")),
             qPrintable(key));
    QVERIFY(!key.contains(QStringLiteral("Capital")));
    // pageWith finds the first match, so this also proves that the heading stands on no earlier
    // page.
    QVERIFY(pageWith(pages, QStringLiteral("Answer key")) == pages.size() - 1);
    // The list index starts at 0 and the printed number at 1. endsWith works because pageTexts has
    // trimmed the white space and form feed at the end of the page.
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(pages.at(i).endsWith(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())),
                 qPrintable(pages.at(i)));

    // Taken from pdfText directly, without the white space collapsed, so a change of line breaks
    // or columns counts as a difference too.
    const QByteArray text = pdfText(out).toUtf8();
    QCOMPARE(text,
             GoldenFile(QStringLiteral(VORKEL_TEST_DATA "/golden/export-sample.pdf.txt"), text));
}

// Where the host already runs a graphical application (the helper does),
// the plugin uses it and writes the same document.
void TestPluginPdf::exportInGraphicalHost()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("test.pdf"));
    const ExportRun run =
        RunExport(kPdfPlugin, kFixture,
                  {QStringLiteral("--app"), QStringLiteral("gui"), QStringLiteral("-o"), out});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    QCOMPARE(run.messages, QStringList());
    // The same expected text as in exportWithoutDisplay: both ways of getting a graphical
    // application must lead to the same pages.
    QCOMPARE(pdfText(out).toUtf8(),
             ReadFileBytes(QStringLiteral(VORKEL_TEST_DATA "/golden/export-sample.pdf.txt")));
}

// A long test: every question with all its answers on one page, except one
// too long for any page, which continues on the next.
void TestPluginPdf::questionsStayWhole()
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<TQuest>> quests;
    // Lengths vary so that page ends fall at different places: 0 to 72 extra words and 2 to 7
    // answers. Question 10 gets 3 * 12 = 36 words and 2 + 4 = 6 answers.
    for (int i = 1; i <= 40; ++i) {
        auto q = std::make_unique<TQuest>(
            QStringLiteral("Question %1 %2")
                .arg(i)
                .arg(QString(QStringLiteral("words ")).repeated(i % 7 * 12)));
        const int answers = 2 + i % 6;
        for (int j = 1; j <= answers; ++j) {
            auto a = std::make_unique<TAnswer>(QStringLiteral("Answer %1.%2").arg(i).arg(j));
            // The remainder is below answers, so exactly one j from 1 to answers matches. For
            // question 10 that is 1 + 10 % 6 = 5, the fifth answer.
            a->IsRight = j == 1 + i % answers;
            q->appendAnswer(std::move(a));
        }
        quests.push_back(std::move(q));
    }
    // No answer is marked right here, and the key at the end expects "no right answer" for it.
    auto huge = std::make_unique<TQuest>(QStringLiteral("Question 41 has very many answers"));
    for (int j = 1; j <= 90; ++j)
        huge->appendAnswer(std::make_unique<TAnswer>(QStringLiteral("Answer 41.%1").arg(j)));
    quests.push_back(std::move(huge));
    const QString testFile = dir.filePath(QStringLiteral("long.xtest"));
    QString error;
    QVERIFY2(WriteTestFile(testFile, QStringLiteral("Long"), quests, &error), qPrintable(error));

    const QString out = dir.filePath(QStringLiteral("long.pdf"));
    const ExportRun run = RunExport(kPdfPlugin, testFile, {QStringLiteral("-o"), out});
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    const QStringList pages = pageTexts(out);
    QVERIFY(pages.size() > 4);
    int lastQuestionPage = 0;
    for (int i = 1; i <= 40; ++i) {
        // One arg() fills both places marked %1. The space at the end keeps question 1 from
        // matching in "11. Question 11".
        const int page = pageWith(pages, QStringLiteral("%1. Question %1 ").arg(i));
        QVERIFY2(page >= 0, qPrintable(QString::number(i)));
        // Must repeat the formula used to build the questions; otherwise the loop looks for
        // answers that do not exist or skips some.
        const int answers = 2 + i % 6;
        for (int j = 1; j <= answers; ++j)
            QCOMPARE(pageWith(pages, QStringLiteral(") Answer %1.%2 ").arg(i).arg(j)), page);
        lastQuestionPage = std::max(lastQuestionPage, page);
    }
    const int hugeStart = pageWith(pages, QStringLiteral("41. Question 41"));
    const int hugeEnd = pageWith(pages, QStringLiteral("Answer 41.90 "));
    // Equal is allowed: a block taller than a page starts in the room left, so it may share a page
    // with question 40.
    QVERIFY(hugeStart >= lastQuestionPage);
    QVERIFY(hugeEnd > hugeStart);
    // The key begins on the very next page, with no blank one between.
    QCOMPARE(pageWith(pages, QStringLiteral("Answer key")), hugeEnd + 1);
    QString key;
    // Counted from 0, the right answer is i modulo the number of answers. For question 10 that is
    // 10 % 6 = 4, so the entry reads "10. E".
    for (int i = 1; i <= 40; ++i)
        key += QStringLiteral("%1. %2 ").arg(i).arg(AnswerLetter(i % (2 + i % 6)));
    key += QStringLiteral("41. no right answer");
    QVERIFY2(pages.last().contains(key), qPrintable(pages.last()));
}

void TestPluginPdf::refusalsWriteNothing_data()
{
    QTest::addColumn<QByteArray>("testFile");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    const QByteArray fixture = ReadFileBytes(kFixture);
    // The target is empty, so no path is added to the arguments, and the empty message stands for
    // silence.
    QTest::newRow("cancelled") << fixture << QStringList{QStringLiteral("--cancel")} << QString()
                               << QString();
    QTest::newRow("empty test") << QByteArray("<?xml version=\"1.0\"?><testing title=\"Empty\"/>")
                                << QStringList{QStringLiteral("-o")} << QStringLiteral("test.pdf")
                                << QStringLiteral(
                                       "The test has no questions: there is nothing to print.");
    // An expected message that ends in a line break is only the beginning; the slot below also
    // demands a reason after it.
    QTest::newRow("missing folder")
        << fixture << QStringList{QStringLiteral("-o")} << QStringLiteral("missing/test.pdf")
        << QStringLiteral("Cannot write %1:\n");
    // A process can hold only one Qt application object. With a core one already running the
    // plugin cannot bring up a graphical one, so it has to refuse.
    QTest::newRow("host without graphics")
        << fixture
        << QStringList{QStringLiteral("--app"), QStringLiteral("core"), QStringLiteral("-o")}
        << QStringLiteral("test.pdf")
        << QStringLiteral("Cannot write %1:\nthe program that runs this plugin offers no text "
                          "layout.");
    QTest::newRow("a folder in the way")
        << fixture << QStringList{QStringLiteral("-o")} << QStringLiteral("folder")
        << QStringLiteral("Cannot write %1:\n");
}

// Nothing is left behind when the export does not happen: no file, no side
// file, and the user is told why unless they cancelled.
void TestPluginPdf::refusalsWriteNothing()
{
    QFETCH(QByteArray, testFile);
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, message);
    // The test file gets a folder of its own, so that the listing of dir at the end shows only
    // what the export left there.
    QTemporaryDir tests;
    const QString testPath = WriteFileIn(tests, QStringLiteral("t.xtest"), testFile);
    QVERIFY(!testPath.isEmpty());
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // The path goes last, right after the "-o" that ends the row's arguments.
    if (!target.isEmpty())
        args << dir.filePath(target);
    const ExportRun run = RunExport(kPdfPlugin, testPath, args);
    // A refusal is still an orderly run: the process ends with 0, and the reason comes as a
    // message.
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errorOutput));
    if (message.isEmpty()) {
        QCOMPARE(run.messages, QStringList());
    } else {
        QCOMPARE(run.messages.size(), 1);
        // The path is filled in only where the message has a place for it; arg() on a text without
        // one prints a warning.
        const QString expected =
            message.contains(QStringLiteral("%1")) ? message.arg(dir.filePath(target)) : message;
        QVERIFY2(run.messages.at(0).startsWith(expected), qPrintable(run.messages.at(0)));
        // When the expected part ends with a line break, something must follow it, so a message
        // without its reason fails.
        QVERIFY(run.messages.at(0).size() > expected.size() || !expected.endsWith(u'\n'));
    }
    QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("folder")});
    // The row that names this folder as the target must not have put anything inside it either.
    QVERIFY(folderEntries(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

// The sheet test lays out text in this process, which needs fonts and so a graphical application,
// not just a core one.
QTEST_MAIN(TestPluginPdf)
#include "tst_plugin_pdf.moc"
