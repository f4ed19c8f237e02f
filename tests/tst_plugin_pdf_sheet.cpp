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
    const VorkelTest test{VORKEL_TEST_VERSION, 2, questions.data(), nullptr};
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    PrintSheet sheet(&writer, 2000, PrintWordsFor(QLocale::English));
    sheet.build(test, QStringLiteral("Geo"));

    QCOMPARE(sheet.blockCount(), 4);
    QCOMPARE(blockText(sheet.document(0)), QStringLiteral("Geo\nName: ") + QString(40, u'_'));
    QCOMPARE(blockText(sheet.document(1)),
             QStringLiteral("1.\tCapital|of France?\n\uFFFCA)\tLyon\n\uFFFCB)\tParis"));
    QCOMPARE(blockText(sheet.document(2)),
             QStringLiteral("2.\tPrimes?\nSeveral answers are right.\n\uFFFCA)\t2\n\uFFFCB)\t4\n"
                            "\uFFFCC)\t7"));
    QCOMPARE(blockText(sheet.document(3)), QStringLiteral("Answer key\nGeo\n1.\tB\n2.\tA, C"));

    const std::vector<PrintBlock> blocks = sheet.printBlocks();
    QCOMPARE(blocks.size(), size_t(4));
    for (size_t i = 0; i < blocks.size(); ++i) {
        const PrintBlock& b = blocks[i];
        QCOMPARE(b.newPage, i == 3);
        QVERIFY(!b.breaks.empty());
        QVERIFY(std::is_sorted(b.breaks.begin(), b.breaks.end()));
        QVERIFY(b.breaks.front() > 0);
        QVERIFY(b.breaks.back() <= b.height);
    }
    // Question 1: two lines of question, two answers.
    QCOMPARE(blocks[1].breaks.size(), size_t(4));
}

QTEST_MAIN(TestPluginPdfSheet)
#include "tst_plugin_pdf_sheet.moc"
