// The printable test plugin's page layout: where each block of the sheet goes
// on the pages, kept whole where it fits and cut only at its line ends.
#include "pagination.h"

#include <QtTest>

#include <vector>

namespace
{

// "30:10,20,30" is a block 30 high that may be cut at 10, 20 and 30; "+5"
// after it leaves 5 free below it, a trailing "!" makes it start a page.
std::vector<PrintBlock> parseBlocks(const QStringList& specs)
{
    std::vector<PrintBlock> blocks;
    for (QString spec : specs) {
        PrintBlock block;
        block.newPage = spec.endsWith(u'!');
        spec.remove(u'!');
        const QStringList spaced = spec.split(u'+');
        // Without a "+" there is no second part, and value(1) gives an empty string, which reads
        // as 0.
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
    // Pieces stay in layout order, so a row's expected string also fixes the order of the
    // placements.
    QStringList pieces;
    for (const Placement& p : layout.placements)
        pieces << QStringLiteral("%1@%2+%3[%4-%5]")
                      .arg(p.block)
                      .arg(p.page)
                      .arg(p.y)
                      .arg(p.sliceTop)
                      .arg(p.sliceBottom);
    return pieces.join(u' ');
}

} // namespace

// Qt Test runs layOutPages once for each row of layOutPages_data, which it finds by the "_data"
// ending.
class TestPluginPdfPages : public QObject
{
    Q_OBJECT
private slots:
    void layOutPages_data();
    void layOutPages();
};

void TestPluginPdfPages::layOutPages_data()
{
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<int>("pages");
    // Pages are 100 high.
    QTest::newRow("all on one page") << QStringList{"30:10,20,30", "40:20,40"}
                                     << QStringLiteral("0@0+0[0-30] 1@0+30[0-40]") << 1;
    QTest::newRow("exactly full page")
        << QStringList{"60:60", "40:40"} << QStringLiteral("0@0+0[0-60] 1@0+60[0-40]") << 1;
    // The cut at 20 would fit in the 30 left, but a block that fits on a page is not split.
    QTest::newRow("moves whole to the next page")
        << QStringList{"70:70", "40:20,40"} << QStringLiteral("0@0+0[0-70] 1@1+0[0-40]") << 2;
    // With 50 left, the last cut that fits is 30. The next page reaches from 30 to 130, so it ends
    // at 120, and 120 to 150 goes on a third.
    QTest::newRow("taller than a page: cut at line ends")
        << QStringList{"50:50", "150:30,60,90,120,150"}
        << QStringLiteral("0@0+0[0-50] 1@0+50[0-30] 1@1+0[30-120] 1@2+0[120-150]") << 3;
    // The first cut, at 60, is beyond the 10 left, so the block starts on a new page.
    QTest::newRow("no line fits in the room left")
        << QStringList{"90:90", "150:60,150"}
        << QStringLiteral("0@0+0[0-90] 1@1+0[0-60] 1@2+0[60-150]") << 3;
    // With no cut within reach, the piece ends at the full page height, in the middle of the line.
    QTest::newRow("one line taller than a page")
        << QStringList{"250:250"} << QStringLiteral("0@0+0[0-100] 0@1+0[100-200] 0@2+0[200-250]")
        << 3;
    QTest::newRow("space between blocks")
        << QStringList{"30:30+10", "20:20"} << QStringLiteral("0@0+0[0-30] 1@0+40[0-20]") << 1;
    // 60 and 10 leave 30, too little for 35; without the space, 40 would be left.
    QTest::newRow("the space counts when a block must fit")
        << QStringList{"60:60+10", "35:35"} << QStringLiteral("0@0+0[0-60] 1@1+0[0-35]") << 2;
    // Both blocks would fit on one page; only the mark moves the second.
    QTest::newRow("key starts a page")
        << QStringList{"30:30", "20:20!"} << QStringLiteral("0@0+0[0-30] 1@1+0[0-20]") << 2;
    QTest::newRow("no blank page before a first block")
        << QStringList{"20:20!"} << QStringLiteral("0@0+0[0-20]") << 1;
    // Even an empty layout counts one page.
    QTest::newRow("nothing") << QStringList{} << QString() << 1;
}

void TestPluginPdfPages::layOutPages()
{
    QFETCH(QStringList, blocks);
    QFETCH(QString, pieces);
    QFETCH(int, pages);
    const PageLayout layout = LayOutPages(parseBlocks(blocks), 100);
    QCOMPARE(describe(layout), pieces);
    QCOMPARE(layout.pageCount, pages);
}

QTEST_MAIN(TestPluginPdfPages)
#include "tst_plugin_pdf_pages.moc"
