/*
 * Turns files dropped in a folder into messages. collect() first takes what was left in
 * delivering/, then renames waiting files into it one by one; take() reads and parses each claimed
 * file, and reject() moves a bad one to rejected/ and logs the reason. A claimed file stays in
 * delivering/ until the caller removes it, so its place on disk records how far it got.
 */
#include "platform/messaging/inbox.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qt::messaging {

namespace {
namespace fs = std::filesystem;

constexpr std::size_t kMaxMessageBytes = 64 * 1024;

// The *.json files directly in `dir`, in name order.
std::vector<fs::path> messageFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, as the error code ends the loop before
    // its first pass.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// `dir/name`, or `dir/<n>-name` when that is taken.
fs::path freePath(const fs::path& dir, const fs::path& name) {
    std::error_code ec;
    fs::path path = dir / name;
    // With a.json and 1-a.json both present the result is 2-a.json. The search matters because a
    // rename can replace an existing file of the same name.
    for (int n = 1; fs::exists(path, ec); ++n)
        path = dir / (std::to_string(n) + "-" + name.string());
    return path;
}

} // namespace

std::optional<Message> parseMessage(const std::string& text, std::string& why) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object either, so
    // it is refused by the same test.
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    Message message;
    if (const auto from = doc.find("from"); from != doc.end()) {
        if (!from->is_string()) {
            why = "\"from\" is not a text";
            return std::nullopt;
        }
        message.from = from->get<std::string>();
    }
    if (const auto data = doc.find("data"); data != doc.end()) {
        if (!data->is_object()) {
            why = "\"data\" is not an object";
            return std::nullopt;
        }
        for (const auto& [key, value] : data->items()) {
            if (!value.is_string()) {
                why = "data entry \"" + key + "\" is not a text";
                return std::nullopt;
            }
            message.data[key] = value.get<std::string>();
        }
    }
    return message;
}

Inbox::Inbox(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}

std::vector<ClaimedMessage> Inbox::collect(std::size_t max) {
    const fs::path inbox(folder_);
    const fs::path delivering = inbox / "delivering";
    std::error_code ec;
    fs::create_directories(delivering, ec);
    // Listed once, before this run claims anything: later the folder also holds files whose
    // messages are still on their way, and listing those would deliver them twice.
    if (!leftoversListed_) {
        leftoversListed_ = true;
        for (const fs::path& claimed : messageFiles(delivering))
            leftovers_.push_back(claimed.string());
    }
    std::vector<ClaimedMessage> out;
    std::size_t used = 0; // leftovers taken
    // A rejected leftover advances `used` but adds nothing to `out`, so bad files do not count
    // against `max`.
    for (; used < leftovers_.size() && out.size() < max; ++used)
        if (auto m = take(leftovers_[used])) out.push_back(std::move(*m));
    leftovers_.erase(leftovers_.begin(), leftovers_.begin() + std::ptrdiff_t(used));
    if (out.size() >= max) return out;
    for (const fs::path& dropped : messageFiles(inbox)) {
        const fs::path claimed = freePath(delivering, dropped.filename());
        fs::rename(dropped, claimed, ec);
        // The file stays where it was, and if it is still there the next call tries it again.
        if (ec) continue; // gone meanwhile, or not ours to move
        if (auto m = take(claimed.string())) out.push_back(std::move(*m));
        if (out.size() >= max) break;
    }
    return out;
}

std::optional<ClaimedMessage> Inbox::take(const std::string& claimedPath) {
    std::string text, why;
    auto message =
        readSmallFile(claimedPath, kMaxMessageBytes, text) ? parseMessage(text, why) : std::nullopt;
    if (!message) {
        // parseMessage() gives a reason with every refusal, so an empty one means the read itself
        // failed.
        reject(claimedPath, why.empty() ? "unreadable or larger than 64 KiB" : why);
        return std::nullopt;
    }
    return ClaimedMessage{std::move(*message), claimedPath};
}

void Inbox::reject(const std::string& claimedPath, const std::string& why) {
    const fs::path claimed(claimedPath);
    const fs::path rejected = fs::path(folder_) / "rejected";
    std::error_code ec;
    fs::create_directories(rejected, ec);
    const fs::path aside = freePath(rejected, claimed.filename());
    fs::rename(claimed, aside, ec);
    log_.error("messaging: " + claimed.filename().string() + " in the inbox is not a message (" + why +
               "); kept as " + aside.string());
}

} // namespace qt::messaging
