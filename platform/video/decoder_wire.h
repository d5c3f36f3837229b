#pragma once
// The messages between a video player and its decoder process, over a stream socket: a fixed header,
// then its text and frame bytes. Both ends are this program, so the header is sent as it lies in
// memory; lengths are bounded before anything is read into memory.

#include <cstdint>
#include <string>
#include <vector>

namespace qt::decoder_wire {

enum class Op : std::uint32_t { Open = 1, Next, Rewind };
enum class Status : std::uint32_t { Ok = 1, End, Damaged, Unavailable };

struct Header {
    std::uint32_t kind = 0;             // an Op from the player, a Status from the decoder
    std::int32_t width = 0, height = 0; // Open: the frames' size
    std::uint32_t textBytes = 0;        // Open: the path; a reply: why it failed
    std::uint32_t frameBytes = 0;       // a reply to Next: the RGBA frame
    double pts = 0;                     // a reply to Next: the frame's time
};

constexpr std::uint32_t kMaxTextBytes = 8192;
constexpr std::uint32_t kMaxFrameBytes = 4096u * 4096u * 4u;

// Fills in the byte counts. False when the other end is gone (never a SIGPIPE).
bool send(int fd, Header header, const std::string& text, const std::vector<std::uint8_t>* frame = nullptr);

enum class Received { Ok, Closed, TimedOut };
// Waits up to `timeoutMs` for the whole message (below 0: as long as it takes). A message over the
// limits counts as the other end gone: nothing after it could be trusted.
Received receive(int fd, int timeoutMs, Header& header, std::string& text, std::vector<std::uint8_t>& frame);

} // namespace qt::decoder_wire
