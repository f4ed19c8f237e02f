/*
 * Sends a reply as one frame, repeating the write until every byte is out or the descriptor fails.
 */
#include "replychannel.h"

#include <cerrno>
#include <unistd.h>

bool ReplyChannel::send(const PluginHostReply& reply)
{
    const QByteArray frame = MakeFrame(EncodeReply(reply));
    const char* data = frame.constData();
    qsizetype left = frame.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A write may take only part: after 60 of 100 bytes, the next starts at byte 60 with 40
        // left.
        data += n;
        left -= n;
    }
    return true;
}
