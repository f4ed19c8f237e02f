// How the editor and its plugin helpers encode what they say to each other.
//
// Plain C++ without Qt: the name helper speaks it without loading any of Qt.
//
// A frame is a 4-byte big-endian payload length followed by the payload. A
// payload is one message: u32 magic (requests and replies have their own),
// u32 protocol version, u8 message tag, then the message's fields. Fields are
// u8, u32 and u64 (big-endian), truth values as one byte 0 or 1, texts as a
// u32 byte count followed by the UTF-8 bytes (no terminator), and lists as a
// u32 count followed by the items. Texts travel byte for byte, so CR LF,
// empty texts and any character arrive unchanged.
//
// Every message type lists its fields once, in a static fields(wire, self)
// that both the writer and the reader walk; types that are not messages say
// how they travel by specialising WireCodec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Raised whenever a message's layout changes. Both sides refuse a message of
// another version and say which versions met.
inline constexpr std::uint32_t kPluginWireVersion = 4;
inline constexpr std::uint32_t kRequestMagic = 0x564B5051; // "VKPQ"
inline constexpr std::uint32_t kReplyMagic = 0x564B5052;   // "VKPR"

class WireWriter;
class WireReader;

template <typename T, typename = void> struct WireCodec {
    static void write(WireWriter& wire, const T& value) { T::fields(wire, value); }
    static void read(WireReader& wire, T& value) { T::fields(wire, value); }
};

class WireWriter
{
public:
    void u8(std::uint8_t v) { m_data.push_back(char(v)); }
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    // A text's byte count or a list's item count. One that its 32 bits cannot
    // hold throws std::length_error: a message is sent whole or not at all,
    // never with a length cut short that the reader would take for another.
    void length(std::size_t n);
    void text(std::string_view bytes);
    template <typename T> void operator()(const T& value) { WireCodec<T>::write(*this, value); }

    std::string take() { return std::move(m_data); }

private:
    std::string m_data;
};

// Reads fields until the first one that runs past the end or holds an
// impossible value; from then on every read yields nothing and ok() is false.
class WireReader
{
public:
    explicit WireReader(std::string_view data) : m_data(data) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_data.size(); }
    void fail() { m_ok = false; }
    // Fails with a cause of its own (a limit passed), which the decoder reports
    // instead of "truncated or damaged message". The first cause stays.
    void fail(std::string why)
    {
        if (m_ok)
            m_why = std::move(why);
        m_ok = false;
    }
    const std::string& why() const { return m_why; }

    std::uint8_t u8();
    std::uint32_t u32();
    std::uint64_t u64();
    std::string_view text();
    // A list's item count; fails when the rest could not hold that many items.
    std::uint32_t count();
    template <typename T> void operator()(T& value)
    {
        if (m_ok)
            WireCodec<T>::read(*this, value);
    }

private:
    bool need(std::size_t n);

    std::string_view m_data;
    std::size_t m_pos = 0;
    bool m_ok = true;
    std::string m_why;
};

template <> struct WireCodec<bool> {
    static void write(WireWriter& wire, bool value) { wire.u8(value ? 1 : 0); }
    static void read(WireReader& wire, bool& value)
    {
        const std::uint8_t v = wire.u8();
        if (v > 1)
            wire.fail();
        value = v == 1;
    }
};

template <> struct WireCodec<std::uint32_t> {
    static void write(WireWriter& wire, std::uint32_t value) { wire.u32(value); }
    static void read(WireReader& wire, std::uint32_t& value) { value = wire.u32(); }
};

template <> struct WireCodec<std::uint64_t> {
    static void write(WireWriter& wire, std::uint64_t value) { wire.u64(value); }
    static void read(WireReader& wire, std::uint64_t& value) { value = wire.u64(); }
};

template <> struct WireCodec<std::string> {
    static void write(WireWriter& wire, const std::string& value) { wire.text(value); }
    static void read(WireReader& wire, std::string& value) { value = std::string(wire.text()); }
};

// An enum travels as one byte; WireEnumLast(E{}), found next to the enum,
// names its last value, and a byte beyond it is refused.
template <typename E> struct WireCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void write(WireWriter& wire, E value) { wire.u8(std::uint8_t(value)); }
    static void read(WireReader& wire, E& value)
    {
        const std::uint8_t v = wire.u8();
        if (v > std::uint8_t(WireEnumLast(E{})))
            wire.fail();
        else
            value = E(v);
    }
};

template <typename T> struct WireCodec<std::vector<T>> {
    static void write(WireWriter& wire, const std::vector<T>& items)
    {
        wire.length(items.size());
        for (const T& item : items)
            wire(item);
    }
    static void read(WireReader& wire, std::vector<T>& items)
    {
        const std::uint32_t n = wire.count();
        items.clear();
        for (std::uint32_t i = 0; i < n && wire.ok(); ++i)
            wire(items.emplace_back());
    }
};

// The message layer: envelope, tag and fields.

template <typename Message> std::string EncodeMessage(std::uint32_t magic, const Message& message)
{
    WireWriter wire;
    wire.u32(magic);
    wire.u32(kPluginWireVersion);
    wire.u8(Message::kTag);
    wire(message);
    return wire.take();
}

namespace wire_detail
{

std::string VersionMismatch(std::uint32_t version);
std::string UnknownTag(unsigned tag);

template <typename Message> constexpr bool readableInAnyVersion()
{
    if constexpr (requires { Message::kAnyVersion; })
        return Message::kAnyVersion;
    else
        return false;
}

template <typename Variant, std::size_t I = 0>
bool readAlternative(WireReader& wire, std::uint8_t tag, std::uint32_t version, Variant* out,
                     std::string* error)
{
    if constexpr (I == std::variant_size_v<Variant>) {
        *error = version == kPluginWireVersion ? UnknownTag(tag) : VersionMismatch(version);
        return false;
    } else {
        using Message = std::variant_alternative_t<I, Variant>;
        if (Message::kTag != tag)
            return readAlternative<Variant, I + 1>(wire, tag, version, out, error);
        if (version != kPluginWireVersion && !readableInAnyVersion<Message>()) {
            *error = VersionMismatch(version);
            return false;
        }
        Message message;
        wire(message);
        if (!wire.ok()) {
            *error = wire.why().empty() ? "truncated or damaged message" : wire.why();
            return false;
        }
        if (!wire.atEnd()) {
            *error = "unexpected data after the message";
            return false;
        }
        *out = std::move(message);
        return true;
    }
}

} // namespace wire_detail

// Decodes a payload that holds one of the messages of Variant, sent with magic.
// On failure *error says why, naming both versions when they differ.
template <typename Variant>
bool DecodeMessage(std::string_view payload, std::uint32_t magic, Variant* out, std::string* error)
{
    std::string ignored;
    if (!error)
        error = &ignored;
    WireReader wire(payload);
    const std::uint32_t gotMagic = wire.u32();
    const std::uint32_t version = wire.u32();
    const std::uint8_t tag = wire.u8();
    if (!wire.ok() || gotMagic != magic) {
        *error = "not a Vorkel plugin message";
        return false;
    }
    return wire_detail::readAlternative(wire, tag, version, out, error);
}

// Frames.

// No honest frame comes near this; a larger length means a garbled stream.
inline constexpr std::size_t kMaxFramePayload = std::size_t{256} * 1024 * 1024;

// Prefixes a payload with its length. A payload longer than kMaxFramePayload,
// which the reader would refuse, throws std::length_error.
std::string MakeFrame(std::string_view payload);

enum class FrameStatus { Complete, Incomplete, Invalid };
// Whether buffer starts with a whole frame; Invalid means the length is
// absurd. For Complete, *payloadSize is the length of its payload.
FrameStatus PeekFrame(std::string_view buffer, std::size_t* payloadSize);
inline constexpr std::size_t kFrameHeaderSize = 4;
