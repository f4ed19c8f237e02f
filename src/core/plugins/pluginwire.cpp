#include "plugins/pluginwire.h"

#include "importlimits.h"

#include <functional>
#include <type_traits>

namespace
{

std::string_view viewOf(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

QByteArray bytesOf(const std::string& s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

template <typename Variant> QByteArray encode(std::uint32_t magic, const Variant& message)
{
    return std::visit([magic](const auto& m) { return bytesOf(EncodeMessage(magic, m)); }, message);
}

template <typename Variant>
bool decode(const QByteArray& payload, std::uint32_t magic, Variant* out, QString* error)
{
    std::string why;
    Variant message;
    if (!DecodeMessage(viewOf(payload), magic, &message, &why)) {
        if (error)
            *error = QString::fromStdString(why);
        return false;
    }
    *out = std::move(message);
    return true;
}

// Reads a text whose byte count the tally accepts; fails the read with the
// tally's cause before the text is decoded otherwise.
template <typename Count> QString limitedText(WireReader& wire, Count count)
{
    const std::string_view bytes = wire.text();
    if (!wire.ok())
        return {};
    if (std::string why = count(bytes.size()); !why.empty()) {
        wire.fail("the imported test passes a limit: " + why);
        return {};
    }
    return TextFromUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// A list's count (already no more than what is left of the message could
// hold), refused when the tally says so many cannot come.
std::uint32_t limitedCount(WireReader& wire, const std::function<std::string(std::uint32_t)>& check)
{
    const std::uint32_t n = wire.count();
    if (!wire.ok())
        return 0;
    if (std::string why = check(n); !why.empty()) {
        wire.fail("the imported test passes a limit: " + why);
        return 0;
    }
    return n;
}

// Reads the fields of a question or an answer (Owner) as its field list names
// them, each text counted against the limit for Owner's texts and each list
// against the limit of its items before anything is kept. A field of another
// kind is read as the wire reads it.
template <typename Owner> class LimitedFields
{
public:
    LimitedFields(WireReader& wire, ImportTally& tally) : m_wire(wire), m_tally(tally) {}

    void operator()(QString& text)
    {
        text = limitedText(m_wire, [this](std::size_t n) {
            if constexpr (std::is_same_v<Owner, TQuest>)
                return m_tally.question(n);
            else
                return m_tally.answer(n);
        });
    }
    void operator()(QList<TAnswer>& answers)
    {
        const std::uint32_t n =
            limitedCount(m_wire, [this](std::uint32_t k) { return m_tally.answerCount(k); });
        answers.reserve(n);
        LimitedFields<TAnswer> answerFields(m_wire, m_tally);
        for (std::uint32_t k = 0; k < n && m_wire.ok(); ++k)
            TAnswer::fields(answerFields, answers.emplace_back());
    }
    template <typename T> void operator()(T& value) { m_wire(value); }

private:
    WireReader& m_wire;
    ImportTally& m_tally;
};

} // namespace

void WireCodec<PluginImportedTest>::write(WireWriter& wire, const PluginImportedTest& value)
{
    wire(value.hasTitle);
    wire(value.title);
    wire(value.questions);
    wire(value.notes);
}

void WireCodec<PluginImportedTest>::read(WireReader& wire, PluginImportedTest& value)
{
    ImportTally tally;
    value = {};
    wire(value.hasTitle);
    value.title = limitedText(wire, [&](std::size_t n) { return tally.title(n); });
    const std::uint32_t questions =
        limitedCount(wire, [&](std::uint32_t n) { return tally.questionCount(n); });
    value.questions.reserve(questions);
    LimitedFields<TQuest> questionFields(wire, tally);
    for (std::uint32_t i = 0; i < questions && wire.ok(); ++i)
        TQuest::fields(questionFields, value.questions.emplace_back());
    const std::uint32_t notes =
        limitedCount(wire, [&](std::uint32_t n) { return tally.noteCount(n); });
    value.notes.reserve(qsizetype(notes));
    for (std::uint32_t i = 0; i < notes && wire.ok(); ++i)
        value.notes << limitedText(wire, [&](std::size_t n) { return tally.note(n); });
}

QByteArray EncodeRequest(const PluginHostRequest& request)
{
    return encode(kRequestMagic, request);
}

bool DecodeRequest(const QByteArray& payload, PluginHostRequest* request, QString* error)
{
    return decode(payload, kRequestMagic, request, error);
}

QByteArray EncodeReply(const PluginHostReply& reply)
{
    return encode(kReplyMagic, reply);
}

bool DecodeReply(const QByteArray& payload, PluginHostReply* reply, QString* error)
{
    return decode(payload, kReplyMagic, reply, error);
}

QByteArray MakeFrame(const QByteArray& payload)
{
    return bytesOf(::MakeFrame(viewOf(payload)));
}

FrameStatus TakeFrame(QByteArray& buffer, QByteArray* payload)
{
    std::size_t size = 0;
    const FrameStatus status = PeekFrame(viewOf(buffer), &size);
    if (status != FrameStatus::Complete)
        return status;
    const auto header = static_cast<qsizetype>(kFrameHeaderSize);
    const auto length = static_cast<qsizetype>(size);
    *payload = buffer.mid(header, length);
    buffer.remove(0, header + length);
    return status;
}
