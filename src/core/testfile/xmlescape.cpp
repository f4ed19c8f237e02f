/*
 * Collects escaped XML in a buffer that is usually larger than its content: m_bytes is the space,
 * m_used the part that counts. Writers get space from room(), fill it and then advance m_used.
 */
#include "testfile/xmlescape.h"

#include <algorithm>
#include <cstring>

qsizetype FirstUnwritableCharacter(QStringView text)
{
    const char16_t* const begin = text.utf16();
    return qsizetype(FirstUnwritableCharacter(begin, begin + text.size()));
}

void XmlEscapedWriter::reserve(qsizetype bytes)
{
    if (m_bytes.size() < m_used + bytes)
        m_bytes.resize(m_used + bytes);
}

// At least doubles when full, so many small appends cause few copies: 100 bytes asked for 10 more
// become 200.
char* XmlEscapedWriter::room(qsizetype bytes)
{
    if (m_bytes.size() < m_used + bytes)
        m_bytes.resize(std::max(m_used + bytes, m_bytes.size() * 2));
    return m_bytes.data() + m_used;
}

void XmlEscapedWriter::appendRaw(const char* ascii, qsizetype size)
{
    std::memcpy(room(size), ascii, size_t(size));
    m_used += size;
}

QByteArray XmlEscapedWriter::take()
{
    // Cuts off the spare space, which holds no content.
    m_bytes.truncate(m_used);
    m_used = 0;
    return std::move(m_bytes);
}

qsizetype XmlEscapedWriter::append(QStringView text, Context context)
{
    const char16_t* const begin = text.utf16();
    // Room for the worst case first, so that the escaper never checks the end.
    char* const start = room(text.size() * qsizetype(kXmlEscapedBytesPerUnit));
    std::size_t unwritable = 0;
    char* const end = WriteXmlEscaped(begin, begin + text.size(), context, start, &unwritable);
    if (!end)
        return qsizetype(unwritable);
    m_used += end - start;
    return -1;
}
