/*
 * Brings an https video into the cache folder and gives out its path there. start() finds the file
 * already cached or sends a request. poll() then takes it through two stages, the request and a
 * write on another thread, and returns at once while either is pending. When the write is done it
 * sets the local path and trims the cache. A failure lasts until the next start().
 */
#include "platform/video/video_download.h"

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace qt {

namespace {

constexpr net::Limits kVideoLimits{.maxBytes = 32 << 20, .timeoutSeconds = 180, .connectSeconds = 10};
constexpr std::size_t kKeptVideos = 8; // the cache keeps the newest few

void pruneOldest(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".video")
            files.emplace_back(entry.last_write_time(ec), entry.path());
    if (files.size() <= kKeptVideos) return;
    // Pairs compare by time first, which puts the oldest files in front.
    std::sort(files.begin(), files.end());
    // With 10 files i takes 0 and 1, so the two oldest go.
    for (std::size_t i = 0; i + kKeptVideos < files.size(); ++i)
        fs::remove(files[i].second, ec);
}

} // namespace

std::string videoCachePath(const std::string& cacheDir, const std::string& url) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (const unsigned char c : url)
        h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits, ".video" and the closing zero take 23 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.video", static_cast<unsigned long long>(h));
    return cacheDir + "/" + name;
}

// Begins from a blank state. Replacing the future of a running std::async waits for its thread, so
// an earlier write finishes first.
void VideoDownload::start(const std::string& url, const std::string& cacheDir, Log& log) {
    *this = VideoDownload{};
    if (url.rfind("https://", 0) != 0) {
        log.error("video: refused address \"" + url + "\": only https videos are fetched");
        failed_ = true;
        return;
    }
    if (cacheDir.empty()) {
        log.error("video: no data folder to keep " + url + " in");
        failed_ = true;
        return;
    }
    target_ = videoCachePath(cacheDir, url);
    std::error_code ec;
    if (std::filesystem::is_regular_file(target_, ec)) {
        localPath_ = target_;
        return;
    }
    request_ = net::get(url, kVideoLimits);
}

void VideoDownload::poll(Log& log) {
    if (writing_.valid()) {
        // A wait of zero seconds just asks whether the thread is done.
        if (writing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        // get() also empties the future, so this branch runs once for each write.
        const std::string error = writing_.get();
        if (!error.empty()) {
            log.error("video: cannot cache " + url_ + ": " + error);
            failed_ = true;
            return;
        }
        localPath_ = target_;
        pruneOldest(std::filesystem::path(target_).parent_path());
        return;
    }
    if (!request_ || !request_->isDone()) return;
    const net::Request done = std::move(request_);
    if (done->failed()) {
        log.error("video: " + done->url() + ": " + done->error());
        failed_ = true;
        return;
    }
    url_ = done->url();
    // The thread works on its own copy of the path and its own handle to the request, not on this
    // object. The async policy matters: a deferred task would never report ready to the check
    // above.
    writing_ = std::async(std::launch::async, [target = target_, done] {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
        std::string error;
        return writeFileAtomically(target, done->body(), error) ? std::string() : error;
    });
}

} // namespace qt
