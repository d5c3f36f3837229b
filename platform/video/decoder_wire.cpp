/*
 * Moves one message, header then text then frame, across a stream socket that may split it
 * anywhere. Both directions loop until the full byte count has passed, and the lengths in the
 * header tell the receiver how much more to read. One deadline covers the whole message on the
 * receiving side.
 */
#include "platform/video/decoder_wire.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>

namespace qt::decoder_wire {

namespace {

using Clock = std::chrono::steady_clock;

bool sendAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= std::size_t(sent);
    }
    return true;
}

// Polls before each read, so a silent sender can be timed out; a wait of -1 blocks without limit.
Received receiveAll(int fd, void* data, std::size_t size, bool bounded, Clock::time_point deadline) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        int waitMs = -1;
        if (bounded) {
            // Rounded up, so that a remaining 0.4 ms waits 1 ms instead of becoming 0 and timing
            // out early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return Received::TimedOut;
            waitMs = int(left);
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Received::Closed;
        if (ready == 0) continue; // the deadline check above ends it
        const ssize_t got = ::recv(fd, bytes, size, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return Received::Closed;
        bytes += got;
        size -= std::size_t(got);
    }
    return Received::Ok;
}

} // namespace

bool send(int fd, Header header, const std::string& text, const std::vector<std::uint8_t>* frame) {
    header.textBytes = std::uint32_t(text.size());
    header.frameBytes = frame ? std::uint32_t(frame->size()) : 0;
    return sendAll(fd, &header, sizeof header) && sendAll(fd, text.data(), text.size()) &&
           (!frame || sendAll(fd, frame->data(), frame->size()));
}

Received receive(int fd, int timeoutMs, Header& header, std::string& text, std::vector<std::uint8_t>& frame) {
    const bool bounded = timeoutMs >= 0;
    // Fixed once, not per part: with 10000 ms, a header that takes 9000 leaves 1000 for text and
    // frame together.
    const auto deadline = Clock::now() + std::chrono::milliseconds(bounded ? timeoutMs : 0);
    if (const Received r = receiveAll(fd, &header, sizeof header, bounded, deadline); r != Received::Ok)
        return r;
    if (header.textBytes > kMaxTextBytes || header.frameBytes > kMaxFrameBytes) return Received::Closed;
    text.resize(header.textBytes);
    if (const Received r = receiveAll(fd, text.data(), text.size(), bounded, deadline); r != Received::Ok)
        return r;
    // Without frame bytes the caller's `frame` keeps its earlier contents.
    if (header.frameBytes == 0) return Received::Ok;
    frame.resize(header.frameBytes);
    return receiveAll(fd, frame.data(), frame.size(), bounded, deadline);
}

} // namespace qt::decoder_wire
