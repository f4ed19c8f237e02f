#include "printedtext.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

void PrintedText::addText(const QString& text, const QFont& font)
{
    for (const char32_t c : text.toUcs4())
        m_characters.insert(c);
    m_asked.insert(font.key(), font);
}

PrintedText::Font& PrintedText::fontFor(const QRawFont& raw)
{
    const QString style = raw.familyName() + u'\n' + raw.styleName() + u'\n' +
                          QString::number(raw.weight()) + u'\n' + QString::number(int(raw.style()));
    const auto known = m_byStyle.constFind(style);
    if (known != m_byStyle.constEnd())
        return m_fonts[*known];
    const QByteArray names = raw.fontTable("name");
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].names == names) {
            m_byStyle.insert(style, i);
            return m_fonts[i];
        }
    }
    m_byStyle.insert(style, m_fonts.size());
    // A face the toolkit draws bold or slanted itself, having none such
    // installed, has other outlines than the font embedded: the installed
    // face is kept.
    QFont plainFont(raw.familyName());
    plainFont.setStyleName(raw.styleName());
    const QRawFont plain = QRawFont::fromFont(plainFont);
    const bool same = plain.isValid() && plain.fontTable("name") == names;
    m_fonts.push_back(Font{same ? plain : raw, names, {}, {}});
    m_drawn.emplace_back();
    return m_fonts.back();
}

void PrintedText::finish()
{
    std::vector<char32_t> characters(m_characters.begin(), m_characters.end());
    std::sort(characters.begin(), characters.end());
    // Every printed character once, in each font asked for: the fonts that
    // draw them are those the sheet drew them with, since the toolkit
    // falls back from a font character by character.
    QString all;
    for (const char32_t c : characters) {
        all += QString::fromUcs4(&c, 1);
        all += u' ';
    }
    QStringList keys = m_asked.keys();
    keys.sort();
    for (const QString& key : keys) {
        QTextLayout layout(all, m_asked.value(key));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            Font& font = fontFor(run.rawFont());
            QSet<quint32>& drawn = m_drawn[size_t(&font - m_fonts.data())];
            for (const quint32 glyph : run.glyphIndexes()) {
                if (!drawn.contains(glyph)) {
                    drawn.insert(glyph);
                    font.glyphs.push_back(glyph);
                }
            }
        }
    }
    for (Font& font : m_fonts) {
        font.characters.clear();
        for (const char32_t c : characters) {
            const QList<quint32> glyphs = font.raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
            if (!glyphs.isEmpty() && glyphs[0] != 0)
                font.characters[glyphs[0]].push_back(c);
        }
    }
}

const PrintedText::Font* PrintedText::fontNamed(const QByteArray& names) const
{
    for (const Font& font : m_fonts) {
        if (!names.isEmpty() && font.names == names)
            return &font;
    }
    return nullptr;
}
