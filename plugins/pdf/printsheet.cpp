/*
 * Turns a test into text documents measured for the paint device, one for each block that
 * pagination places. build() fills m_blocks with a heading and a block per question, or with a
 * single block for the whole key. printBlocks() then reports the height and allowed cuts of each,
 * in the order of m_blocks, so build() has to come first. Measurements are taken in device units,
 * and tab stops and vertical margins are converted on their way into the layout. Sheet and key
 * both name answers through AnswerLetter, so their letters agree.
 */
#include "printsheet.h"
#include "printfont.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace
{

// Space below a question, in lines of the body font.
constexpr double kQuestionSpacing = 1.0;

} // namespace

QString SheetText(const char* utf8)
{
    QString text = QString::fromUtf8(utf8 ? utf8 : "");
    // The pair has to go first: replaced one by one, its two characters would give two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\r', QChar::LineSeparator);
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

QString AnswerLetter(int index)
{
    QString letters;
    // Counts in letters without a zero, hence the n - 1 in each step. Index 25 gives Z; index 27
    // starts with n = 28, which gives B, then n = 1, which gives A: "AB". An index of -1 gives an
    // empty string.
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// With the second and fourth of four answers right, the entry is "B, D".
QString KeyEntry(const VorkelQuestion& question, const PrintWords& words)
{
    if (question.answer_count == 0)
        return words.noAnswers;
    QStringList right;
    for (uint32_t j = 0; j < question.answer_count; ++j) {
        if (question.answers[j].is_right)
            right << AnswerLetter(int(j));
    }
    return right.isEmpty() ? words.noRight : right.join(QStringLiteral(", "));
}

PrintSheet::PrintSheet(QPaintDevice* device, double width, PrintWords words)
    : m_device(device), m_width(width), m_words(std::move(words)),
      // The layout takes vertical margins and tab stops in pixels of a
      // 96 dpi screen, but horizontal margins in the device's own units.
      m_screenPixel(device->logicalDpiY() / 96.0)
{
    m_font = PrintFont(11);
}

// The whole paragraph is set in by margin and its first line is pulled back by hang. The tab stop
// at margin brings the text after the number or letter to the same edge where wrapped lines start.
// A hang of 0 gives a plain indented paragraph.
QTextBlockFormat PrintSheet::hanging(double margin, double hang,
                                     Qt::LayoutDirection direction) const
{
    QTextBlockFormat format;
    format.setLayoutDirection(direction);
    if (direction == Qt::RightToLeft)
        format.setRightMargin(margin);
    else
        format.setLeftMargin(margin);
    format.setTextIndent(-hang);
    format.setTabPositions({QTextOption::Tab(margin / m_screenPixel, QTextOption::LeftTab)});
    return format;
}

// At 300 dpi m_screenPixel is 3.125, so a margin of 50 device units is passed on as 16, which the
// layout scales back to 50.
double PrintSheet::vertical(double deviceUnits) const
{
    return deviceUnits / m_screenPixel;
}

QTextDocument* PrintSheet::newBlock(bool newPage, double spaceAfter)
{
    auto document = std::make_unique<QTextDocument>();
    // Without the device the layout would measure fonts at screen resolution, and its heights
    // would not match the page.
    document->documentLayout()->setPaintDevice(m_device);
    document->setDefaultFont(m_font);
    document->setDocumentMargin(0);
    document->setTextWidth(m_width);
    TickBox::registerWith(document.get(), &m_tickBox);
    m_blocks.push_back(Block{std::move(document), newPage, spaceAfter});
    // m_blocks keeps ownership. The pointer stays good when the vector grows, since only the
    // unique_ptr moves and not the document.
    return m_blocks.back().document.get();
}

void PrintSheet::build(const VorkelTest& test, const QString& title, SheetPart part)
{
    if (part == SheetPart::Key) {
        addKey(test, title);
        return;
    }
    addHeading(title);
    for (uint32_t i = 0; i < test.question_count; ++i)
        addQuestion(int(i) + 1, test.questions[i], int(test.question_count));
}

void PrintSheet::addHeading(const QString& title)
{
    const double line = QFontMetricsF(m_font, m_device).height();
    // A fresh document already holds one empty paragraph. The title goes into it, or the name line
    // does when there is no title.
    QTextCursor cursor(newBlock(false, 1.5 * line));
    if (!title.isEmpty()) {
        QTextCharFormat titleFormat;
        titleFormat.setFontPointSize(16);
        titleFormat.setFontWeight(QFont::Bold);
        cursor.insertText(title, titleFormat);
        QTextBlockFormat below;
        below.setTopMargin(vertical(line));
        cursor.insertBlock(below, QTextCharFormat());
    }
    cursor.insertText(m_words.name + QStringLiteral(" ") + QString(40, u'_'), QTextCharFormat());
}

void PrintSheet::addQuestion(int number, const VorkelQuestion& question, int questionCount)
{
    const QFontMetricsF metrics(m_font, m_device);
    const double line = metrics.height();
    QTextCursor cursor(newBlock(false, kQuestionSpacing * line));
    QFont bold = m_font;
    bold.setBold(true);
    // The number hangs in front of the question, wide enough for the largest.
    const double numberWidth =
        QFontMetricsF(bold, m_device)
            .horizontalAdvance(QString(QString::number(questionCount).size(), u'0') +
                               QStringLiteral(". "));
    QTextCharFormat questionFormat;
    questionFormat.setFontWeight(QFont::Bold);
    // Each text is laid out in its own direction: a Hebrew or Arabic
    // question has its number on the right, inside the margins.
    const QString text = SheetText(question.text);
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // The layout sets no tab stops in a right-to-left paragraph: a space
    // parts number and text there.
    const QString gap =
        direction == Qt::RightToLeft ? QStringLiteral("\u2002") : QStringLiteral("\t");
    cursor.setBlockFormat(hanging(numberWidth, numberWidth, direction));
    cursor.insertText(QString::number(number) + QStringLiteral(".") + gap + text, questionFormat);

    int rights = 0;
    for (uint32_t j = 0; j < question.answer_count; ++j)
        rights += question.answers[j].is_right ? 1 : 0;
    // The hint appears only when more than one answer is right, so a question with no right answer
    // does not stand out on the sheet.
    if (rights > 1) {
        QTextCharFormat hint;
        hint.setFontItalic(true);
        // No hang here: the hint has no number of its own and starts at the edge of the question's
        // text.
        QTextBlockFormat hintBlock = hanging(numberWidth, 0, direction);
        hintBlock.setTopMargin(vertical(line / 6));
        cursor.insertBlock(hintBlock, hint);
        cursor.insertText(m_words.severalRight, hint);
    }

    // Box and letter hang in front of the answer's text, so wrapped lines
    // start under its first word.
    const double boxAndLetter =
        metrics.capHeight() * 1.6 +
        metrics.horizontalAdvance(AnswerLetter(int(question.answer_count) - 1) +
                                  QStringLiteral(") "));
    for (uint32_t j = 0; j < question.answer_count; ++j) {
        // Answers line up in their question's direction; each text keeps
        // its own inside it.
        QTextBlockFormat answerBlock = hanging(numberWidth + boxAndLetter, boxAndLetter, direction);
        // The first answer is set off from the question by a third of a line, the others from each
        // other by a sixth.
        answerBlock.setTopMargin(vertical(line / (j == 0 ? 3 : 6)));
        cursor.insertBlock(answerBlock, QTextCharFormat());
        TickBox::insert(cursor);
        // A left-to-right mark keeps "A)" as written in a right-to-left line.
        const QString label =
            direction == Qt::RightToLeft ? QStringLiteral(")\u200E") : QStringLiteral(")");
        cursor.insertText(AnswerLetter(int(j)) + label + gap + SheetText(question.answers[j].text),
                          QTextCharFormat());
    }
}

void PrintSheet::addKey(const VorkelTest& test, const QString& title)
{
    const QFontMetricsF metrics(m_font, m_device);
    // The whole key is one block, so pagination cuts it between lines when it is longer than a
    // page.
    QTextCursor cursor(newBlock(false, 0));
    QTextCharFormat headingFormat;
    headingFormat.setFontPointSize(16);
    headingFormat.setFontWeight(QFont::Bold);
    cursor.insertText(m_words.answerKey, headingFormat);
    if (!title.isEmpty()) {
        QTextBlockFormat titleBlock;
        titleBlock.setTopMargin(vertical(metrics.height() / 2));
        cursor.insertBlock(titleBlock, QTextCharFormat());
        cursor.insertText(title, QTextCharFormat());
    }
    // As many columns as the widest entry allows, read across: a long
    // test's key takes a few pages, not one line per question.
    QStringList entries;
    double widest = 0;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        entries << QString::number(i + 1) + QStringLiteral(". ") +
                       KeyEntry(test.questions[i], m_words);
        widest = std::max(widest, metrics.horizontalAdvance(entries.back()));
    }
    const double gap = metrics.horizontalAdvance(QStringLiteral("MMM"));
    // n columns need n widths and n - 1 gaps, hence the extra gap added to the page width. With a
    // width of 2000, a widest entry of 300 and a gap of 100, 2100 / 400 gives 5 columns, which
    // take 1900. An entry wider than the page still gets one column.
    const int columns = std::clamp(int((m_width + gap) / (widest + gap)), 1, 10);
    if (columns == 1) {
        // Entries too wide to share a line wrap under their text.
        const double numberWidth = metrics.horizontalAdvance(
            QString(QString::number(test.question_count).size(), u'0') + QStringLiteral(". "));
        for (uint32_t i = 0; i < test.question_count; ++i) {
            // The direction is left to the default of hanging(), since the number always stands in
            // front here.
            QTextBlockFormat entry = hanging(numberWidth, numberWidth);
            if (i == 0)
                entry.setTopMargin(vertical(metrics.height()));
            cursor.insertBlock(entry, QTextCharFormat());
            cursor.insertText(QString::number(i + 1) + QStringLiteral(".\t") +
                                  KeyEntry(test.questions[i], m_words),
                              QTextCharFormat());
        }
        return;
    }
    const double columnWidth = m_width / columns;
    QList<QTextOption::Tab> tabs;
    // The first column starts at the margin and needs no stop: 5 columns of 400 units have stops
    // at 400, 800, 1200 and 1600, each converted to screen pixels.
    for (int c = 1; c < columns; ++c)
        tabs << QTextOption::Tab(c * columnWidth / m_screenPixel, QTextOption::LeftTab);
    // mid() returns what is left when a row is not full, so 12 entries in 5 columns make rows of
    // 5, 5 and 2.
    for (qsizetype first = 0; first < entries.size(); first += columns) {
        QTextBlockFormat row;
        row.setTabPositions(tabs);
        if (first == 0)
            row.setTopMargin(vertical(metrics.height()));
        cursor.insertBlock(row, QTextCharFormat());
        cursor.insertText(entries.mid(first, columns).join(u'\t'), QTextCharFormat());
    }
}

std::vector<PrintBlock> PrintSheet::printBlocks() const
{
    std::vector<PrintBlock> result;
    for (const Block& block : m_blocks) {
        PrintBlock pb;
        QTextDocument* document = block.document.get();
        // Asking for the size completes the layout, so the lines read below exist by then.
        pb.height = document->size().height();
        pb.newPage = block.newPage;
        pb.spaceAfter = block.spaceAfter;
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* lines = b.layout();
            const double top = lines->position().y();
            for (int l = 0; l < lines->lineCount(); ++l) {
                const QTextLine line = lines->lineAt(l);
                // A line's y counts from its paragraph and top from the document, so the sum is
                // the offset within the block that LayOutPages compares. Going through paragraphs
                // and lines in order keeps the offsets ascending.
                pb.breaks.push_back(top + line.y() + line.height());
            }
        }
        result.push_back(std::move(pb));
    }
    return result;
}
