// What the sheet printed, kept to give copy and search the characters the
// teacher typed: every character of its texts, and for each font it drew
// with, the glyphs drawn and the printed characters each glyph stands for.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QSet>
#include <QString>

#include <vector>

class PrintedText
{
public:
    struct Font {
        QRawFont raw;
        // The font's naming table, which a PDF's embedded copy of it keeps.
        QByteArray names;
        // The glyphs it draws the printed characters with, in the order of
        // the characters.
        std::vector<quint32> glyphs;
        // The printed characters the font's character map gives each glyph,
        // lowest first.
        QHash<quint32, QList<char32_t>> characters;
    };

    // The characters of text, drawn with font.
    void addText(const QString& text, const QFont& font);
    // Finds the fonts the characters are drawn with (the fonts asked for
    // and those the toolkit falls back on) and fills in their glyphs and
    // characters; called once everything is added.
    void finish();

    bool printed(char32_t c) const { return m_characters.contains(c); }
    // The font whose naming table is names, or null.
    const Font* fontNamed(const QByteArray& names) const;

private:
    Font& fontFor(const QRawFont& raw);

    QSet<char32_t> m_characters;
    QHash<QString, QFont> m_asked;
    std::vector<Font> m_fonts;
    // Family and style to a position in m_fonts, so that a run's naming
    // table is read once per font.
    QHash<QString, size_t> m_byStyle;
    std::vector<QSet<quint32>> m_drawn;
};
