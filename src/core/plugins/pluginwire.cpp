#include "plugins/pluginwire.h"

#include "importlimits.h"

#include <functional>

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
    value.questions.reserve(qsizetype(questions));
    for (std::uint32_t i = 0; i < questions && wire.ok(); ++i) {
        PluginQuestionData& q = value.questions.emplace_back();
        q.text = limitedText(wire, [&](std::size_t n) { return tally.question(n); });
        const std::uint32_t answers =
            limitedCount(wire, [&](std::uint32_t n) { return tally.answerCount(n); });
        q.answers.reserve(qsizetype(answers));
        for (std::uint32_t k = 0; k < answers && wire.ok(); ++k) {
            PluginAnswerData& a = q.answers.emplace_back();
            a.text = limitedText(wire, [&](std::size_t n) { return tally.answer(n); });
            wire(a.isRight);
        }
    }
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
