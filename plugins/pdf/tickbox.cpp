/*
 * Puts the answer box into a text document as a custom object. insert() writes a placeholder
 * character marked with the box's type; for that type the document's layout asks the registered
 * handler for the size and later for the drawing. Handlers belong to one document's layout, so
 * each document needs its own registerWith().
 */
#include "tickbox.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace
{

// The box's side: a little more than a capital letter is high.
double side(QTextDocument* document, const QTextFormat& format)
{
    // Measured for the layout's own device, so the box keeps step with the text at the printer's
    // resolution.
    const QFontMetricsF metrics(format.toCharFormat().font(),
                                document->documentLayout()->paintDevice());
    return metrics.capHeight() * 1.3;
}

} // namespace

void TickBox::registerWith(QTextDocument* document, TickBox* handler)
{
    document->documentLayout()->registerHandler(Type, handler);
}

void TickBox::insert(QTextCursor& cursor)
{
    // Starting from the cursor's format gives the box the font that side() measures.
    QTextCharFormat format = cursor.charFormat();
    format.setObjectType(Type);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

QSizeF TickBox::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const double s = side(document, format);
    // The box sits on the baseline; the extra width keeps the letter off it.
    return QSizeF(s * 1.6, s);
}

void TickBox::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                         const QTextFormat& format)
{
    const double s = side(document, format);
    painter->save();
    QPen pen(Qt::black);
    pen.setWidthF(s / 12);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The pen straddles the line, so half its width is taken off: a side of 12 has a pen of 1 and
    // a rectangle of 11.
    const double inset = pen.widthF() / 2;
    painter->drawRect(
        QRectF(rect.left() + inset, rect.bottom() - s + inset, s - 2 * inset, s - 2 * inset));
    painter->restore();
}
