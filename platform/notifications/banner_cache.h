#pragma once
// A notification's banner, for a desktop notification service that shows local files only: fetched
// over HTTPS (never in the clear, where it could be swapped on the way) once, and kept in a folder.
// Used on the stand-in's watcher thread.

#include "platform/net/tls_trust.h"

#include <string>

namespace qt {
class Log;
}

namespace qt::notifications {

class BannerCache {
  public:
    BannerCache(std::string folder, net::TlsTrust trust, Log& log);

    // The kept file of the banner at `url`, fetched when not kept yet; empty (logged) when `url`
    // is not https, or the fetch failed, or the banner is larger than 2 MiB.
    std::string localFile(const std::string& url);
    // Where the banner at `url` is kept.
    std::string pathFor(const std::string& url) const;

  private:
    std::string folder_;
    net::TlsTrust trust_;
    Log& log_;
};

} // namespace qt::notifications
