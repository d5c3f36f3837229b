#pragma once
// The stand-in's message drop: a folder where each message arrives as one JSON file,
//   {"from": "sender text", "data": {"key": "value", ...}}
// ("from" and "data" may be left out; data values are texts). Writers drop a file atomically
// (write another name, then rename it to *.json). Files are taken in name order:
//  - claimed by a rename into delivering/, so no file is delivered twice; a claimed file is
//    removed once its message has been delivered, and one left by a run that ended first is
//    delivered on the next start;
//  - a file that is not a message (or is larger than 64 KiB) goes to rejected/ with a log line.
// Used by the delivery thread only.

#include "platform/messaging/messaging_sdk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt {
class Log;
}

namespace qt::messaging {

// A message read from its file, or the reason it is not one.
std::optional<Message> parseMessage(const std::string& text, std::string& why);

struct ClaimedMessage {
    Message message;
    std::string claimedPath; // remove once delivered
};

class Inbox {
  public:
    Inbox(std::string folder, Log& log);
    const std::string& folder() const { return folder_; }
    // The messages waiting now, at most `max` of them, those an earlier run had claimed first.
    std::vector<ClaimedMessage> collect(std::size_t max = SIZE_MAX);

  private:
    std::optional<ClaimedMessage> take(const std::string& claimedPath);
    void reject(const std::string& claimedPath, const std::string& why);

    std::string folder_;
    Log& log_;
    bool leftoversListed_ = false;
    std::vector<std::string> leftovers_; // claimed by an earlier run, not yet taken (name order)
};

} // namespace qt::messaging
