// The printable test of 2,000 questions, written as the plugin writes it
// (the toolkit's PDF, then its text layer mended), beside the toolkit's PDF
// of the same sheet alone, in the same run. The questions mix Latin text
// with ligatures, Arabic, Chinese and an emoji beyond U+FFFF, so the mending
// has every kind of glyph to map.
#include "pagination.h"
#include "pdfdocument.h"
#include "printfont.h"
#include "printsheet.h"
#include "printwords.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{

constexpr int kQuestions = 2000;

// The test's texts, kept alive for the plain-data test that points at them.
struct Bank {
    std::vector<QByteArray> texts;
    std::vector<std::vector<VorkelAnswer>> answers;
    std::vector<VorkelQuestion> questions;
    VorkelHostServices host{};
    VorkelTest test{};
};

void makeBank(Bank* bank)
{
    static const char* const kinds[] = {
        "Which office on the river Schiff is staffed first? Straße %1",
        "ما هي عاصمة مصر؟ %1",
        "日本的首都是哪里？ %1",
        "Which animal is \xF0\x9F\xA6\x8A? %1",
    };
    bank->texts.reserve(size_t(kQuestions) * 5);
    for (int q = 0; q < kQuestions; ++q) {
        bank->texts.push_back(QString::fromUtf8(kinds[q % 4]).arg(q).toUtf8());
        for (int a = 0; a < 4; ++a)
            bank->texts.push_back(
                QStringLiteral("Answer %1 to question %2, an official one").arg(a).arg(q).toUtf8());
    }
    bank->answers.resize(kQuestions);
    for (int q = 0; q < kQuestions; ++q) {
        for (int a = 0; a < 4; ++a)
            bank->answers[size_t(q)].push_back(
                VorkelAnswer{bank->texts[size_t(q) * 5 + size_t(a) + 1].constData(),
                             (a == q % 4) ? uchar(1) : uchar(0)});
        bank->questions.push_back(VorkelQuestion{bank->texts[size_t(q) * 5].constData(), 4,
                                                 bank->answers[size_t(q)].data()});
    }
    bank->test = VorkelTest{1, kQuestions, bank->questions.data(), &bank->host, nullptr, nullptr};
}

// The sheet through the toolkit's PDF writer alone, as the plugin draws it.
QByteArray bareSheet(const VorkelTest& test, const PrintWords& words)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 15, 20, 12), QPageLayout::Millimeter));
    QPainter painter(&writer);
    const QRect page(0, 0, writer.width(), writer.height());
    PrintSheet sheet(&writer, page.width(), words);
    sheet.build(test, QStringLiteral("Bank"), SheetPart::Test);
    const QFont footerFont = PrintFont(9);
    const QFontMetricsF footerMetrics(footerFont, &writer);
    const PageLayout layout =
        LayOutPages(sheet.printBlocks(), page.height() - footerMetrics.height() * 2);
    size_t next = 0;
    for (int p = 0; p < layout.pageCount; ++p) {
        if (p > 0)
            writer.newPage();
        for (; next < layout.placements.size() && layout.placements[next].page == p; ++next) {
            const Placement& piece = layout.placements[next];
            painter.save();
            painter.translate(0, piece.y - piece.sliceTop);
            sheet.document(piece.block)
                ->drawContents(&painter, QRectF(0, piece.sliceTop, page.width(),
                                                piece.sliceBottom - piece.sliceTop));
            painter.restore();
        }
        painter.setFont(footerFont);
        painter.drawText(
            QRectF(0, page.height() - footerMetrics.height(), page.width(), footerMetrics.height()),
            Qt::AlignHCenter | Qt::AlignBottom, words.page.arg(p + 1).arg(layout.pageCount));
    }
    painter.end();
    return out.data();
}

QByteArray mendedSheet(const VorkelTest& test, const PrintWords& words)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    if (!WritePrintableTest(&out, test, QStringLiteral("Bank"), QString(), words, SheetPart::Test,
                            &error))
        qFatal("%s", qPrintable(error));
    return out.data();
}

// The best of several runs of each, taken in turns so that both meet the
// same load on a shared machine.
std::vector<double> bestOfInTurns(const std::vector<std::function<void()>>& runs, int rounds = 3)
{
    std::vector<double> best(runs.size(), 1e300);
    for (int i = 0; i < rounds; ++i) {
        for (size_t r = 0; r < runs.size(); ++r) {
            QElapsedTimer t;
            t.start();
            runs[r]();
            best[r] = std::min(best[r], double(t.nsecsElapsed()) / 1e6);
        }
    }
    return best;
}

} // namespace

class BenchPdfText : public QObject
{
    Q_OBJECT

private slots:
    void mendedAgainstBare()
    {
        Bank bank;
        makeBank(&bank);
        const PrintWords words = PrintWordsFor(QLocale::English);
        const std::vector<double> best = bestOfInTurns(
            {[&] { bareSheet(bank.test, words); }, [&] { mendedSheet(bank.test, words); }});
        qInfo("%d questions: the toolkit's PDF alone %.0f ms, with the text layer mended "
              "%.0f ms, ratio %.2f",
              kQuestions, best[0], best[1], best[1] / best[0]);
    }
};

QTEST_MAIN(BenchPdfText)
#include "bench_pdf_text.moc"
