// Feeds arbitrary bytes to the plugin wire decoder: as a stream of frames, and
// the whole input and each frame's payload as a request and as a reply (of
// every kind the editor and its helpers exchange). Whatever decodes must encode
// and decode again to the same message.
#include "plugins/pluginwire.h"

#include <QByteArray>

#include <cstdlib>

namespace
{

void checkPayload(const QByteArray& payload)
{
    PluginHostRequest request;
    QString error;
    if (DecodeRequest(payload, &request, &error)) {
        PluginHostRequest again;
        if (!DecodeRequest(EncodeRequest(request), &again, &error) || !(request == again))
            std::abort();
    }
    PluginHostReply reply;
    if (DecodeReply(payload, &reply, &error)) {
        PluginHostReply again;
        if (!DecodeReply(EncodeReply(reply), &again, &error) || !(reply == again))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkPayload(bytes);

    QByteArray stream = bytes;
    QByteArray payload;
    for (;;) {
        const qsizetype before = stream.size();
        const FrameStatus status = TakeFrame(stream, &payload);
        if (status != FrameStatus::Complete)
            break;
        // A whole frame always takes its 4-byte length and its payload off the stream.
        if (stream.size() != before - 4 - payload.size())
            std::abort();
        checkPayload(payload);
        QByteArray framed = MakeFrame(payload);
        QByteArray back;
        if (TakeFrame(framed, &back) != FrameStatus::Complete || back != payload ||
            !framed.isEmpty())
            std::abort();
    }
    return 0;
}
