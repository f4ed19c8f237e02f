// The empty box in front of every answer, in which the student ticks it. It
// sits in the text as an object of its own, so it stays square and lines up
// with its answer whatever the font and however the text wraps.
#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextCursor;

class TickBox : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // The object type under which documents know the box.
    static constexpr int Type = QTextFormat::UserObject + 1;

    // Makes documents draw boxes inserted with insert().
    static void registerWith(QTextDocument* document, TickBox* handler);
    // Inserts a box at the cursor.
    static void insert(QTextCursor& cursor);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};
