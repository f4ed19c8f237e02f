// The printed test as blocks of formatted text laid out for the page width:
// the heading with the title, one block per question with its lettered answers
// and their tick boxes; or the answer key, a document of its own so that the
// test can be handed out without it.
#pragma once

#include "pagination.h"
#include "printwords.h"
#include "tickbox.h"
#include "vorkel/plugin.h"

#include <QString>
#include <QTextDocument>

#include <memory>
#include <vector>

class QPaintDevice;

// Which of the two documents a sheet holds.
enum class SheetPart { Test, Key };

// A text of the test with its line breaks (CR LF, CR or LF) as line breaks
// inside one paragraph.
QString SheetText(const char* utf8);

// The letter of the answer at index: A to Z, then AA, AB, ...
QString AnswerLetter(int index);

// The answer key's entry for a question: the letters of its right answers
// ("B, D"), or the words saying it has none.
QString KeyEntry(const VorkelQuestion& question, const PrintWords& words);

class PrintSheet
{
public:
    // Lays text out for device, width device units wide.
    PrintSheet(QPaintDevice* device, double width, PrintWords words);

    void build(const VorkelTest& test, const QString& title, SheetPart part);

    int blockCount() const { return int(m_blocks.size()); }
    QTextDocument* document(int block) const { return m_blocks[size_t(block)].document.get(); }
    // Every block's height, the line ends at which it may be cut, and
    // whether it starts a page.
    std::vector<PrintBlock> printBlocks() const;

private:
    struct Block {
        std::unique_ptr<QTextDocument> document;
        bool newPage = false;
        double spaceAfter = 0;
    };

    // A paragraph format whose first hang units stick out in front of the
    // others (left of them, or right of them for a right-to-left text),
    // which start at margin; a tab in the first line jumps there.
    QTextBlockFormat hanging(double margin, double hang,
                             Qt::LayoutDirection direction = Qt::LeftToRight) const;
    // Device units as the layout's vertical margins take them.
    double vertical(double deviceUnits) const;
    QTextDocument* newBlock(bool newPage, double spaceAfter);
    void addHeading(const QString& title);
    void addQuestion(int number, const VorkelQuestion& question, int questionCount);
    void addKey(const VorkelTest& test, const QString& title);

    QPaintDevice* m_device;
    double m_width;
    PrintWords m_words;
    double m_screenPixel;
    QFont m_font;
    TickBox m_tickBox;
    std::vector<Block> m_blocks;
};
