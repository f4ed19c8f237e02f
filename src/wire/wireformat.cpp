/*
 * Turns numbers and texts into big-endian bytes and back, and wraps payloads in length-prefixed
 * frames. The writer appends to one string; the reader moves a position through a view, and each
 * read asks need() before it touches a byte. A failed read leaves m_ok false, so a caller can read
 * several fields and check once at the end.
 */
#include "wireformat.h"

#include <limits>

namespace
{

std::uint32_t bigEndian32(const char* p)
{
    // Plain char may be signed: a byte of 0xFF would widen to 0xFFFFFFFF and swamp the higher
    // bytes.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 |
           std::uint32_t(b[3]);
}

} // namespace

void WireWriter::u32(std::uint32_t v)
{
    // The highest byte goes first: 258 is written as 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8)
        m_data.push_back(char((v >> shift) & 0xff));
}

void WireWriter::u64(std::uint64_t v)
{
    u32(std::uint32_t(v >> 32));
    u32(std::uint32_t(v));
}

void WireWriter::length(std::size_t n)
{
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text or list of " + std::to_string(n) +
                                " is too long for the plugin wire");
    u32(std::uint32_t(n));
}

void WireWriter::text(std::string_view bytes)
{
    length(bytes.size());
    m_data.append(bytes);
}

bool WireReader::need(std::size_t n)
{
    // m_pos never passes the size, so the subtraction cannot wrap, whereas m_pos + n could where
    // size_t has 32 bits.
    if (m_ok && m_data.size() - m_pos < n)
        m_ok = false;
    return m_ok;
}

std::uint8_t WireReader::u8()
{
    if (!need(1))
        return 0;
    return std::uint8_t(m_data[m_pos++]);
}

std::uint32_t WireReader::u32()
{
    if (!need(4))
        return 0;
    const std::uint32_t v = bigEndian32(m_data.data() + m_pos);
    m_pos += 4;
    return v;
}

std::uint64_t WireReader::u64()
{
    // Two statements fix the order of the reads; within one expression the compiler could take the
    // low half first.
    const std::uint64_t high = u32();
    const std::uint64_t low = u32();
    return m_ok ? (high << 32 | low) : 0;
}

std::string_view WireReader::text()
{
    const std::uint32_t n = u32();
    if (!need(n))
        return {};
    // The result points into the reader's input and lives only as long as that buffer.
    const std::string_view bytes = m_data.substr(m_pos, n);
    m_pos += n;
    return bytes;
}

std::uint32_t WireReader::count()
{
    // Every item takes at least one byte, so no honest count exceeds the rest.
    const std::uint32_t n = u32();
    // With 10 bytes left a count of 10 passes and 11 fails.
    if (m_ok && n > m_data.size() - m_pos)
        m_ok = false;
    return m_ok ? n : 0;
}

namespace wire_detail
{

std::string VersionMismatch(std::uint32_t version)
{
    return "protocol version " + std::to_string(version) + " where version " +
           std::to_string(kPluginWireVersion) + " was expected";
}

std::string UnknownTag(unsigned tag)
{
    return "unknown message " + std::to_string(tag);
}

} // namespace wire_detail

std::string MakeFrame(std::string_view payload)
{
    if (payload.size() > kMaxFramePayload)
        throw std::length_error("a message of " + std::to_string(payload.size()) +
                                " bytes is too long for the plugin wire");
    WireWriter wire;
    wire.u32(std::uint32_t(payload.size()));
    std::string frame = wire.take();
    frame.append(payload);
    return frame;
}

FrameStatus PeekFrame(std::string_view buffer, std::size_t* payloadSize)
{
    if (buffer.size() < kFrameHeaderSize)
        return FrameStatus::Incomplete;
    const std::uint32_t length = bigEndian32(buffer.data());
    // Judged as soon as the header is there, so a garbled length is not mistaken for a frame still
    // arriving.
    if (length > kMaxFramePayload)
        return FrameStatus::Invalid;
    // Bytes after the frame are allowed: a length of 3 in a 9-byte buffer is Complete, with 2
    // bytes left over.
    if (buffer.size() - kFrameHeaderSize < length)
        return FrameStatus::Incomplete;
    *payloadSize = length;
    return FrameStatus::Complete;
}
