// The TrueType font the toolkit embeds in a PDF: a copy of the used glyphs of
// a font, renumbered in the order first drawn, each outline redrawn on a grid
// of 2048 units to the em, and the original's naming table. A glyph's shape
// (advance, outline box, number of contours) tells which original glyph it is.
#pragma once

#include <QByteArray>
#include <QRawFont>

#include <optional>

struct GlyphShape {
    int advance = 0;
    int contours = 0;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    // How far apart two shapes are, in units of 2048 to the em; -1 when
    // their number of contours differs.
    int distance(const GlyphShape& other) const;
};

class SubsetFont
{
public:
    // False when data is not a TrueType font with the tables needed.
    bool read(const QByteArray& data);

    QByteArray table(const char* tag) const;
    int glyphCount() const { return m_glyphCount; }
    std::optional<GlyphShape> shape(int glyph) const;

private:
    QByteArray m_data;
    int m_glyphCount = 0;
    QByteArray m_loca, m_glyf, m_hmtx;
    bool m_longOffsets = false;
};

// The shape glyph of font has once embedded.
GlyphShape OriginalShape(const QRawFont& font, quint32 glyph);
