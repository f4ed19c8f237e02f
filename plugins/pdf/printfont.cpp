/*
 * Chooses the font for the sheet and finds the questions whose characters it could not show.
 * PrintFont and Coverage both start from printFamilies(), so the check looks first at the fonts
 * the layout prefers. QuestionsWithoutFont runs every text through one Coverage object, which
 * loads fonts on demand and remembers its verdict on each character. The positions it returns
 * count from zero and are what NamedQuestion expects.
 */
#include "printfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>

namespace
{

// Tried in this order for every character before any other font.
const QStringList& printFamilies()
{
    static const QStringList families{
        QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola"), QStringLiteral("Noto Emoji"),
        QStringLiteral("Noto Sans Symbols2"), QStringLiteral("Noto Sans Symbols")};
    return families;
}

// Spaces, line breaks and invisible format characters need no glyph.
bool needsGlyph(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return false;
    default:
        return true;
    }
}

// Keep one object for a whole test: its font lists and known characters are what make the check
// quick, and they go with it.
class Coverage
{
public:
    bool drawable(char32_t c)
    {
        const auto known = m_known.constFind(c);
        if (known != m_known.constEnd())
            return *known;
        // The print fonts draw nearly everything; the rest of the machine's
        // fonts (possibly hundreds) are loaded only for a character they lack.
        if (m_printFonts.empty()) {
            for (const QString& family : printFamilies())
                addDrawable(m_printFonts, family);
        }
        bool found = anySupports(m_printFonts, c);
        if (!found) {
            if (m_otherFonts.empty()) {
                for (const QString& family : QFontDatabase::families())
                    addDrawable(m_otherFonts, family);
            }
            found = anySupports(m_otherFonts, c);
        }
        // Failures are remembered too, so a character that no font has costs the search through
        // all the fonts only once.
        m_known.insert(c, found);
        return found;
    }

    bool allDrawable(const char* utf8)
    {
        // toUcs4() joins surrogate pairs, so an emoji is looked up as one character. A null text
        // counts as empty and therefore drawable.
        for (const char32_t c : QString::fromUtf8(utf8 ? utf8 : "").toUcs4()) {
            if (needsGlyph(c) && !drawable(c))
                return false;
        }
        return true;
    }

private:
    // A colour font (bitmap or layered glyphs) prints as blank space in a
    // PDF, so it draws nothing here.
    static void addDrawable(std::vector<QRawFont>& fonts, const QString& family)
    {
        QRawFont font = QRawFont::fromFont(QFont(family));
        if (!font.isValid())
            return;
        for (const char* table : {"CBDT", "sbix", "COLR"}) {
            if (!font.fontTable(table).isEmpty())
                return;
        }
        fonts.push_back(std::move(font));
    }

    static bool anySupports(const std::vector<QRawFont>& fonts, char32_t c)
    {
        for (const QRawFont& font : fonts) {
            if (font.supportsCharacter(c))
                return true;
        }
        return false;
    }

    std::vector<QRawFont> m_printFonts;
    std::vector<QRawFont> m_otherFonts;
    QHash<char32_t, bool> m_known;
};

} // namespace

QFont PrintFont(double points)
{
    QFont font;
    font.setFamilies(printFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

std::vector<unsigned> QuestionsWithoutFont(const VorkelTest& test)
{
    Coverage coverage;
    std::vector<unsigned> found;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        bool drawable = coverage.allDrawable(q.text);
        // The loop ends at the first text that fails, so a question is listed at most once.
        for (uint32_t j = 0; drawable && j < q.answer_count; ++j)
            drawable = coverage.allDrawable(q.answers[j].text);
        if (!drawable)
            found.push_back(i);
    }
    return found;
}

QString NamedQuestion(const VorkelTest& test, unsigned index)
{
    QString words = QString::fromUtf8(test.questions[index].text ? test.questions[index].text : "")
                        .simplified();
    // simplified() has already made line breaks and runs of spaces single spaces, so the name
    // stays on one line. A text of 45 UTF-16 units keeps its first 40, followed by the dots.
    if (words.size() > 40)
        words = words.left(40) + QStringLiteral("...");
    QString name = QStringLiteral("Question %1").arg(index + 1);
    if (!words.isEmpty())
        name += QStringLiteral(" (%1)").arg(words);
    return name;
}
