/*
 * Converts the badge and the schedule to and from JSON text and keeps that text in a file. Loading
 * goes from a size-limited read through the parser to a state, and whatever fails on the way ends
 * in an empty state, so the caller has no error to handle. Saving serialises the whole state each
 * time and replaces the file atomically.
 */
#include "platform/notifications/schedule_file.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qt::notifications {

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kMaxStateBytes = 1 << 20; // a badge and a schedule or two: bigger is not ours

// firstTriggerSeconds and buttons are not written, so a loaded notification has their defaults;
// nextDue carries the timing instead, as an absolute time.
json toJson(const Scheduled& s) {
    const RepeatingNotification& n = s.notification;
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"userData", n.userData},
            {"profile", n.profile},
            {"badgeNumber", n.badgeNumber},
            {"intervalSeconds", n.intervalSeconds},
            {"nextDue", s.nextDue}};
}

// Throws json errors on a wrong type or a missing member; the caller turns that into nullopt.
Scheduled scheduledFrom(const json& j) {
    Scheduled s;
    RepeatingNotification& n = s.notification;
    n.id = j.at("id").get<int>();
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.userData = j.at("userData").get<std::map<std::string, std::string>>();
    n.profile = j.at("profile").get<std::string>();
    n.badgeNumber = j.at("badgeNumber").get<int>();
    n.intervalSeconds = j.at("intervalSeconds").get<double>();
    s.nextDue = j.at("nextDue").get<double>();
    return s;
}

} // namespace

std::string toJson(const NotificationState& state) {
    json scheduled = json::array();
    for (const Scheduled& s : state.scheduled)
        scheduled.push_back(toJson(s));
    const json doc = {{"badge", state.badge}, {"scheduled", scheduled}};
    // Titles and texts may hold bytes that are not valid UTF-8. The replace handler writes a
    // substitute character for them, where the default one would throw.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<NotificationState> parseNotificationState(const std::string& text) {
    // Malformed text gives a discarded value instead of an exception, and that is not an object
    // either, so one check covers both.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    try {
        NotificationState state;
        state.badge = doc.at("badge").get<int>();
        // Without this check an object or null would pass too, since the JSON library lets a loop
        // run over those as well.
        if (!doc.at("scheduled").is_array()) return std::nullopt;
        // One bad entry rejects the entire record; a partly read schedule is never returned.
        for (const json& s : doc.at("scheduled"))
            state.scheduled.push_back(scheduledFrom(s));
        return state;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

NotificationState loadNotificationState(const std::string& path, Log& log) {
    if (path.empty()) return {};
    std::string text, reason;
    const FileRead read = readDataFile(path, kMaxStateBytes, text, &reason);
    if (read == FileRead::Missing) return {};
    if (read == FileRead::Ok)
        if (auto state = parseNotificationState(text)) return *state;
    const std::string aside = path + ".corrupt";
    std::error_code ec;
    // Moving the file away keeps its content from being overwritten by the next save to the same
    // path.
    fs::rename(path, aside, ec);
    log.error("notifications: " + path + " " +
              (read == FileRead::Ok ? "is corrupt" : describe(read, reason)) + "; kept as " + aside +
              ", starting with no badge and nothing scheduled");
    return {};
}

bool saveNotificationState(const std::string& path, const NotificationState& state, Log& log) {
    std::string reason;
    if (writeFileAtomically(path, toJson(state), reason)) return true;
    log.error("notifications: cannot write " + path + " (" + reason + ")");
    return false;
}

} // namespace qt::notifications
