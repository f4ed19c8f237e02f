// The printable test plugin's sheet: answer letters, the answer key's entries,
// the texts as the sheet shows them, and the blocks the sheet is made of.
#include "printsheet.h"
#include "printwords.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QtTest>

#include <vector>

namespace
{

// A block's text with its paragraphs on lines of their own and the line
// breaks inside a paragraph as "|".
QString blockText(const QTextDocument* document)
{
    return document->toRawText()
        .replace(QChar::ParagraphSeparator, u'\n')
        .replace(QChar::LineSeparator, u'|');
}

} // namespace

class TestPluginPdfSheet : public QObject
{
    Q_OBJECT
private slots:
    void answerLetter_data();
    void answerLetter();
    void keyEntry_data();
    void keyEntry();
    void sheetText();
    void sheetBlocks();
    void longKeyInColumns();
};

void TestPluginPdfSheet::answerLetter_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("letter");
    QTest::newRow("first") << 0 << QStringLiteral("A");
    QTest::newRow("26th") << 25 << QStringLiteral("Z");
    QTest::newRow("27th") << 26 << QStringLiteral("AA");
    QTest::newRow("28th") << 27 << QStringLiteral("AB");
    QTest::newRow("702nd") << 701 << QStringLiteral("ZZ");
    QTest::newRow("703rd") << 702 << QStringLiteral("AAA");
}

void TestPluginPdfSheet::answerLetter()
{
    QFETCH(int, index);
    QFETCH(QString, letter);
    QCOMPARE(AnswerLetter(index), letter);
}

void TestPluginPdfSheet::keyEntry_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<QString>("entry");
    QTest::newRow("one right") << QList<int>{0, 1, 0} << QStringLiteral("B");
    QTest::newRow("several right") << QList<int>{1, 0, 1, 1} << QStringLiteral("A, C, D");
    QTest::newRow("none right") << QList<int>{0, 0} << QStringLiteral("no right answer");
    QTest::newRow("no answers") << QList<int>{} << QStringLiteral("no answers");
}

void TestPluginPdfSheet::keyEntry()
{
    QFETCH(QList<int>, rights);
    QFETCH(QString, entry);
    std::vector<VorkelAnswer> answers;
    for (int r : rights)
        answers.push_back(VorkelAnswer{"x", static_cast<unsigned char>(r)});
    const VorkelQuestion q{"q", uint32_t(answers.size()),
                           answers.empty() ? nullptr : answers.data()};
    QCOMPARE(KeyEntry(q, PrintWordsFor(QLocale::English)), entry);
}

void TestPluginPdfSheet::sheetText()
{
    QCOMPARE(SheetText("a\r\nb\rc\nd"), QStringLiteral("a\u2028b\u2028c\u2028d"));
    QCOMPARE(SheetText("Тест"), QStringLiteral("Тест"));
    QCOMPARE(SheetText(nullptr), QString());
}

// One block for the heading, one per question, and the key on a page of its
// own; each may be cut only at the end of one of its lines.
void TestPluginPdfSheet::sheetBlocks()
{
    std::vector<VorkelAnswer> two = {{"Lyon", 0}, {"Paris", 1}};
    std::vector<VorkelAnswer> several = {{"2", 1}, {"4", 0}, {"7", 1}};
    const std::vector<VorkelQuestion> questions = {{"Capital\r\nof France?", 2, two.data()},
                                                   {"Primes?", 3, several.data()}};
    const VorkelTest test{1, 2, questions.data(), nullptr, nullptr, nullptr};
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    PrintSheet sheet(&writer, 2000, PrintWordsFor(QLocale::English));
    sheet.build(test, QStringLiteral("Geo"), SheetPart::Test);

    // The key is a document of its own, never part of the test.
    QCOMPARE(sheet.blockCount(), 3);
    QCOMPARE(blockText(sheet.document(0)), QStringLiteral("Geo\nName: ") + QString(40, u'_'));
    QCOMPARE(blockText(sheet.document(1)),
             QStringLiteral("1.\tCapital|of France?\n\uFFFCA)\tLyon\n\uFFFCB)\tParis"));
    QCOMPARE(blockText(sheet.document(2)),
             QStringLiteral("2.\tPrimes?\nSeveral answers are right.\n\uFFFCA)\t2\n\uFFFCB)\t4\n"
                            "\uFFFCC)\t7"));
    PrintSheet key(&writer, 2000, PrintWordsFor(QLocale::English));
    key.build(test, QStringLiteral("Geo"), SheetPart::Key);
    QCOMPARE(key.blockCount(), 1);
    QCOMPARE(blockText(key.document(0)), QStringLiteral("Answer key\nGeo\n1. B\t2. A, C"));

    const std::vector<PrintBlock> blocks = sheet.printBlocks();
    QCOMPARE(blocks.size(), size_t(3));
    for (size_t i = 0; i < blocks.size(); ++i) {
        const PrintBlock& b = blocks[i];
        QCOMPARE(b.newPage, false);
        QVERIFY(!b.breaks.empty());
        QVERIFY(std::is_sorted(b.breaks.begin(), b.breaks.end()));
        QVERIFY(b.breaks.front() > 0);
        QVERIFY(b.breaks.back() <= b.height);
    }
    // Question 1: two lines of question, two answers.
    QCOMPARE(blocks[1].breaks.size(), size_t(4));
}

// A 2,000-question key on an A4 page's text area (170 by 265 mm at 300 dpi)
// takes a few pages in columns, every entry once, in order.
void TestPluginPdfSheet::longKeyInColumns()
{
    std::vector<VorkelAnswer> answers = {{"a", 0}, {"b", 1}, {"c", 0}};
    const std::vector<VorkelQuestion> questions(2000, VorkelQuestion{"Q", 3, answers.data()});
    const VorkelTest test{1, 2000, questions.data(), nullptr, nullptr, nullptr};
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    PrintSheet key(&writer, 2008, PrintWordsFor(QLocale::English));
    key.build(test, QString(), SheetPart::Key);
    const PageLayout pages = LayOutPages(key.printBlocks(), 3130);
    QVERIFY2(pages.pageCount <= 8, qPrintable(QString::number(pages.pageCount)));
    const QString text = blockText(key.document(0));
    qsizetype at = 0;
    for (int i = 1; i <= 2000; ++i) {
        at = text.indexOf(QStringLiteral("%1. B").arg(i), at);
        QVERIFY2(at >= 0, qPrintable(QString::number(i)));
    }
}

QTEST_MAIN(TestPluginPdfSheet)
#include "tst_plugin_pdf_sheet.moc"
