/*
 * Builds the blocks of a sheet, has LayOutPages assign slices of them to pages, and paints each
 * slice with a page number at the foot. Sheet, footer metrics and painter all work on the same
 * writer, so heights, slices and page size share its 300 dpi units. The printed texts are gathered
 * in PrintedText, which MendTextLayer needs together with the finished bytes. out is written only
 * in the last step, so an earlier failure leaves it untouched.
 */
#include "pdfdocument.h"

#include "pagination.h"
#include "printedtext.h"
#include "printfont.h"
#include "printsheet.h"
#include "textlayer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>

namespace
{

// 300 dots per inch keeps coordinates in a handy range; text stays vector.
constexpr int kResolution = 300;

} // namespace

bool WritePrintableTest(QIODevice* out, const VorkelTest& test, const QString& title,
                        const QString& creator, const PrintWords& words, SheetPart part,
                        QString* error)
{
    // Written to memory first: the text layer is mended before it goes out.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    QPdfWriter writer(&written);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 15, 20, 12), QPageLayout::Millimeter));
    // The document's title in a viewer's window: one line.
    writer.setTitle(QString(title).replace(QChar::LineSeparator, u' '));
    writer.setCreator(creator);

    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("The PDF document could not be started.");
        return false;
    }
    const QRect page(0, 0, writer.width(), writer.height());
    PrintSheet sheet(&writer, page.width(), words);
    sheet.build(test, title, part);

    const QFont footerFont = PrintFont(9);
    const QFontMetricsF footerMetrics(footerFont, &writer);
    const double footerHeight = footerMetrics.height() * 2;
    // Twice the footer's height is held back but the footer fills only the lower half, so a blank
    // strip parts it from the questions.
    const PageLayout layout = LayOutPages(sheet.printBlocks(), page.height() - footerHeight);
    PrintedText printed;

    size_t next = 0;
    for (int p = 0; p < layout.pageCount; ++p) {
        if (p > 0 && !writer.newPage()) {
            *error = QStringLiteral("A new page could not be started.");
            painter.end();
            return false;
        }
        // Placements come in page order, so one index runs through them all and each page resumes
        // where the last one stopped.
        for (; next < layout.placements.size() && layout.placements[next].page == p; ++next) {
            const Placement& piece = layout.placements[next];
            painter.save();
            // drawContents works in the document's own coordinates: a slice from 500 to 900 placed
            // at y 0 needs a shift of -500.
            painter.translate(0, piece.y - piece.sliceTop);
            const QRectF slice(0, piece.sliceTop, page.width(), piece.sliceBottom - piece.sliceTop);
            sheet.document(piece.block)->drawContents(&painter, slice);
            painter.restore();
        }
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QRectF footer(0, page.height() - footerMetrics.height(), page.width(),
                            footerMetrics.height());
        const QString pageNumber = words.page.arg(p + 1).arg(layout.pageCount);
        printed.addText(pageNumber, footerFont);
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom, pageNumber);
    }
    // The PDF in written is complete only after end(), so its bytes must not be read before.
    if (!painter.end()) {
        *error = QStringLiteral("The PDF document could not be finished.");
        return false;
    }
    for (int b = 0; b < sheet.blockCount(); ++b) {
        const QTextDocument* document = sheet.document(b);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
                const QTextFragment fragment = piece.fragment();
                // A fragment's format holds only what was set on it, such as bold; resolve() takes
                // the rest, families included, from the document's default font.
                printed.addText(fragment.text(),
                                fragment.charFormat().font().resolve(document->defaultFont()));
            }
        }
    }
    printed.finish();
    QByteArray pdf = written.data();
    if (!MendTextLayer(&pdf, printed, error))
        return false;
    if (out->write(pdf) != pdf.size()) {
        *error = out->errorString();
        return false;
    }
    return true;
}
