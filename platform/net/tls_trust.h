#pragma once
// Which certificate authorities a transfer trusts: the system's, plus those of an optional PEM
// file (the content server's own authority, or a test's). Peers and host names are always verified.

#include <string>

namespace qt {
class Log;
}

namespace qt::net {

struct TlsTrust {
    std::string extraCaFile; // empty: the system's authorities only
};

// The trust named by the "contentCaFile" setting; a file that cannot be read is logged and left out.
TlsTrust trustFromSetting(const std::string& caFile, Log& log);

} // namespace qt::net
