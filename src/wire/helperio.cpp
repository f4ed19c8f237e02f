/*
 * Takes a helper's requests from standard input and writes its replies to a descriptor kept apart
 * from standard output. Both request readers gather the whole input before they look at a frame,
 * so only one of them can be used, once. EmptyStandardInput has to come after that read, because
 * it replaces the descriptor they read from.
 */
#include "helperio.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// The requester writes its whole request and closes the pipe, so the request
// is everything up to the end of input.
std::string ReadAllOfStdin()
{
    std::string input;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A signal that arrives before any byte is no end of input; stopping here would cut the
        // request short.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        input.append(buffer, std::size_t(n));
    }
    return input;
}

} // namespace

int TakeReplyChannel()
{
    // The copy gets the lowest free number from 3 up, so it never lands on a standard stream, and
    // it closes on exec.
    const int replies = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (replies >= 0)
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return replies;
}

bool ReadRequestPayload(std::string* payload, std::string* error)
{
    const std::string input = ReadAllOfStdin();
    std::size_t size = 0;
    // A 10-byte payload needs exactly 14 bytes of input; a 15th is refused just like a missing
    // one.
    if (PeekFrame(input, &size) != FrameStatus::Complete ||
        input.size() != kFrameHeaderSize + size) {
        *error = "incomplete request";
        return false;
    }
    *payload = input.substr(kFrameHeaderSize);
    return true;
}

bool ReadRequestPayloads(std::vector<std::string>* payloads, std::string* error)
{
    const std::string input = ReadAllOfStdin();
    std::string_view rest = input;
    // The body runs before the test, so empty input fails in PeekFrame instead of passing as zero
    // requests.
    do {
        std::size_t size = 0;
        if (PeekFrame(rest, &size) != FrameStatus::Complete) {
            *error = "incomplete request";
            return false;
        }
        payloads->emplace_back(rest.substr(kFrameHeaderSize, size));
        rest.remove_prefix(kFrameHeaderSize + size);
    } while (!rest.empty());
    return true;
}

void EmptyStandardInput()
{
    const int empty = ::open("/dev/null", O_RDONLY);
    if (empty >= 0) {
        ::dup2(empty, STDIN_FILENO);
        ::close(empty);
    }
}

bool ReplyChannel::sendPayload(const std::string& payload)
{
    return sendFrame(MakeFrame(payload));
}

bool ReplyChannel::sendFrame(const std::string& frame)
{
    const char* data = frame.data();
    std::size_t left = frame.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A pipe may take only part of the frame; the next write goes on from the first unsent
        // byte.
        data += n;
        left -= std::size_t(n);
    }
    return true;
}
