/*
 * Appends each event to a file as one line of JSON, opening and closing the file every time. All
 * events pass through record(), which does nothing while path_ is empty; path_ is empty without a
 * data folder and is emptied by a failed write. init() only stores its callback and posts
 * complete() to the main-thread queue, so this object must still exist when that task runs.
 */
#include "platform/social/analytics_file.h"

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace qt::social {

namespace {

// UTC, ISO 8601 with milliseconds.
std::string utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Keeps the part within the second: 1234005 ms since the epoch gives 5, printed as .005.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(millis));
    return text;
}

} // namespace

AnalyticsFile::AnalyticsFile(std::string dataDir, MainThreadQueue& mainThread, Log& log)
    : path_(dataDir.empty() ? std::string() : dataDir + "/analytics.jsonl"), mainThread_(mainThread),
      log_(log) {
    if (path_.empty()) log_.info("analytics: no data folder; events of this run are not recorded");
}

void AnalyticsFile::init(std::function<void()> onInitComplete) {
    waiting_.push_back(std::move(onInitComplete));
    // A completion is already posted and will answer this callback too.
    if (initializing_) return;
    initializing_ = true;
    mainThread_.post([this] { complete(); });
}

void AnalyticsFile::complete() {
    initializing_ = false;
    // A later init() gets its callback but adds no second sdkInitialize line.
    if (!ready_) record("sdkInitialize", std::nullopt, nullptr);
    ready_ = true;
    std::vector<std::function<void()>> callbacks;
    // Emptied before the calls, so a callback that calls init() again does not change the vector
    // being looped over.
    callbacks.swap(waiting_);
    for (auto& callback : callbacks)
        if (callback) callback();
}

void AnalyticsFile::activateApp() {
    record("activateApp", std::nullopt, nullptr);
}

void AnalyticsFile::logAppEvent(const std::string& name, std::optional<float> valueToSum,
                                const Parameters& parameters) {
    record(name, valueToSum, &parameters);
}

void AnalyticsFile::record(const std::string& event, std::optional<float> value,
                           const Parameters* parameters) {
    if (path_.empty()) return;
    nlohmann::json line = {{"event", event}, {"time", utcNow()}};
    if (value) line["value"] = *value;
    if (parameters) line["parameters"] = *parameters;
    // Appended without following a link: one planted in the file's place is refused.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    // Copied before close(), which may change errno.
    const std::string why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    if (!written) {
        log_.error("analytics: cannot write " + path_ + " (" + why +
                   "); events of this run are not recorded");
        // Stops record() from now on, so the error is logged once.
        path_.clear();
    }
}

} // namespace qt::social
