/*
 * Describes a glyph by its advance, contour count and bounding box, either from the tables of an
 * embedded TrueType file or from a font loaded through QRawFont. read() must have succeeded before
 * shape() is called, as it fills the tables and checks that the offsets and advances cover the
 * glyph count. shape() does no scaling and takes the embedded numbers as they are, while
 * OriginalShape() scales to 2048 units, so that GlyphShape::distance() can compare the two
 * directly.
 */
#include "subsetfont.h"

#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// The grid every embedded outline is redrawn on.
constexpr double kEmbeddedEm = 2048;

// TrueType numbers are big-endian. There is no range check here, so the caller must know that two
// bytes lie at this place.
quint16 u16(const QByteArray& data, qsizetype at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray& data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

} // namespace

// The largest single difference counts, not the sum: an advance off by 3 and a yMax off by 12 give
// 12. A caller must sort out -1 before it looks for the smallest distance.
int GlyphShape::distance(const GlyphShape& other) const
{
    if (contours != other.contours)
        return -1;
    return std::max({std::abs(advance - other.advance), std::abs(xMin - other.xMin),
                     std::abs(yMin - other.yMin), std::abs(xMax - other.xMax),
                     std::abs(yMax - other.yMax)});
}

bool SubsetFont::read(const QByteArray& data)
{
    m_data = data;
    if (m_data.size() < 12)
        return false;
    const QByteArray head = table("head");
    const QByteArray maxp = table("maxp");
    m_loca = table("loca");
    m_glyf = table("glyf");
    m_hmtx = table("hmtx");
    // The offset format is read at byte 50 of head and the glyph count at byte 4 of maxp, so both
    // need these lengths.
    if (head.size() < 54 || maxp.size() < 6)
        return false;
    m_longOffsets = u16(head, 50) != 0;
    m_glyphCount = u16(maxp, 4);
    const qsizetype offsetSize = m_longOffsets ? 4 : 2;
    // A glyph ends where the next begins, so loca has one entry more than there are glyphs: 10
    // glyphs with short offsets need 22 bytes.
    return m_loca.size() >= (m_glyphCount + 1) * offsetSize &&
           m_hmtx.size() >= qsizetype(m_glyphCount) * 4;
}

QByteArray SubsetFont::table(const char* tag) const
{
    const int count = u16(m_data, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 12 + qsizetype(i) * 16;
        if (entry + 16 > m_data.size())
            break;
        if (m_data.mid(entry, 4) != QByteArray(tag))
            continue;
        const quint32 offset = u32(m_data, entry + 8);
        const quint32 length = u32(m_data, entry + 12);
        // Once offset is known to fit, the subtraction cannot wrap, whereas offset + length could
        // in 32 bits.
        if (offset > quint64(m_data.size()) || length > quint64(m_data.size()) - offset)
            return {};
        return m_data.mid(offset, length);
    }
    return {};
}

std::optional<GlyphShape> SubsetFont::shape(int glyph) const
{
    if (glyph < 0 || glyph >= m_glyphCount)
        return std::nullopt;
    GlyphShape shape;
    shape.advance = u16(m_hmtx, qsizetype(glyph) * 4);
    // Short offsets are stored halved: a stored 50 means byte 100.
    const quint32 start = m_longOffsets ? u32(m_loca, qsizetype(glyph) * 4)
                                        : quint32(u16(m_loca, qsizetype(glyph) * 2)) * 2;
    const quint32 end = m_longOffsets ? u32(m_loca, qsizetype(glyph + 1) * 4)
                                      : quint32(u16(m_loca, qsizetype(glyph + 1) * 2)) * 2;
    if (end <= start)
        return shape; // no outline: a space
    // The glyph's header, its contour count and box, takes 10 bytes.
    if (end > quint64(m_glyf.size()) || end - start < 10)
        return std::nullopt;
    shape.contours = qint16(u16(m_glyf, start));
    shape.xMin = qint16(u16(m_glyf, start + 2));
    shape.yMin = qint16(u16(m_glyf, start + 4));
    shape.xMax = qint16(u16(m_glyf, start + 6));
    shape.yMax = qint16(u16(m_glyf, start + 8));
    return shape;
}

GlyphShape OriginalShape(const QRawFont& font, quint32 glyph)
{
    // At one pixel to the font unit, outlines and advances are the font's
    // own numbers.
    QRawFont unscaled = font;
    const double em = font.unitsPerEm() > 0 ? font.unitsPerEm() : kEmbeddedEm;
    unscaled.setPixelSize(em);
    // With 1000 units to the em, an advance of 500 becomes 1024.
    const double scale = kEmbeddedEm / em;
    GlyphShape shape;
    const QList<quint32> one{glyph};
    const QList<QPointF> advances =
        unscaled.advancesForGlyphIndexes(one, QRawFont::UseDesignMetrics);
    if (!advances.isEmpty())
        shape.advance = int(std::lround(advances[0].x() * scale));
    const QPainterPath path = unscaled.pathForGlyph(glyph);
    if (path.elementCount() == 0)
        return shape;
    // Each contour starts with one move, so counting the moves counts the contours.
    for (int i = 0; i < path.elementCount(); ++i)
        shape.contours += path.elementAt(i).isMoveTo() ? 1 : 0;
    const QRectF box = path.controlPointRect();
    shape.xMin = int(std::lround(box.left() * scale));
    shape.xMax = int(std::lround(box.right() * scale));
    // Outlines run downwards in the toolkit, upwards in a font.
    shape.yMin = int(std::lround(-box.bottom() * scale));
    // The sign flip also swaps the edges: the box's top, its smallest y, becomes the largest.
    shape.yMax = int(std::lround(-box.top() * scale));
    return shape;
}
