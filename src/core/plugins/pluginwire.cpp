#include "plugins/pluginwire.h"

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

} // namespace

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
