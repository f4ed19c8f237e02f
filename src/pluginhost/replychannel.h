// The helper's side of the reply stream to the editor.
#pragma once

#include "pluginwire.h"

class ReplyChannel
{
public:
    // fd: the descriptor the editor reads (the helper's original standard output).
    explicit ReplyChannel(int fd) : m_fd(fd) {}

    // Writes one reply frame completely; false when the editor has gone.
    bool send(const PluginHostReply& reply);

private:
    int m_fd;
};
