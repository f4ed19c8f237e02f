// The plugin helpers' side of the pipes to the editor.
//
// The editor writes one request frame to a helper's standard input and closes
// it; the helper answers with reply frames on its original standard output.
// What a plugin prints must not garble the replies, so standard output is
// redirected to standard error before any plugin is loaded.
#pragma once

#include "wireformat.h"

#include <string>
#include <vector>

// Moves the reply stream off standard output, which becomes standard error.
// Returns the descriptor for the replies, or -1 on failure.
int TakeReplyChannel();

// Reads standard input to its end and takes the one request frame from it;
// false, with the cause in *error, when it does not hold exactly one frame.
bool ReadRequestPayload(std::string* payload, std::string* error);

// Reads standard input to its end and takes every request frame from it;
// false, with the cause in *error, when it holds none or ends inside a frame.
bool ReadRequestPayloads(std::vector<std::string>* payloads, std::string* error);

// Once the request is read, a plugin finds standard input empty.
void EmptyStandardInput();

class ReplyChannel
{
public:
    explicit ReplyChannel(int fd) : m_fd(fd) {}

    template <typename Message> bool send(const Message& message)
    {
        return sendPayload(EncodeMessage(kReplyMagic, message));
    }
    // Passes on a whole frame as it came from elsewhere.
    bool sendFrame(const std::string& frame);

private:
    // Writes one whole frame; false when the editor has gone.
    bool sendPayload(const std::string& payload);

    int m_fd;
};
