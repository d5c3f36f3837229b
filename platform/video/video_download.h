#pragma once
// Promo videos named by address are fetched by the game's own web client into the data folder's
// video cache, and played from there: the decoder only ever opens local files. An address is
// fetched once; later preparations play the cached file, also offline. Only https addresses are
// fetched.

#include "platform/net/web_request.h"

#include <future>
#include <string>

namespace qt {

class Log;

class VideoDownload {
  public:
    // `cacheDir` empty: nothing is cached (and nothing fetched).
    void start(const std::string& url, const std::string& cacheDir, Log& log);
    // The local file once it is there; empty while fetching, and for good after a failure.
    const std::string& localPath() const { return localPath_; }
    bool failed() const { return failed_; }
    // Moves a completed fetch on (its cache file is written on a thread of its own, so a large video
    // does not hold a frame); called once a frame while fetching.
    void poll(Log& log);

  private:
    net::Request request_;
    // The fetched bytes are written and synced off the main thread; the error text, empty on success.
    std::future<std::string> writing_;
    std::string url_, target_, localPath_;
    bool failed_ = false;
};

// The cache file of an address: a hash of it, in the cache folder.
std::string videoCachePath(const std::string& cacheDir, const std::string& url);

} // namespace qt
