#pragma once
// A fetch that waits for its answer on the calling thread, for the connectivity probe and the
// notification banner. It reads only the beginning of the body, and gives up after its time limit,
// so a dead network holds the caller for at most that long.

#include "platform/net/tls_trust.h"
#include "platform/net/web_request.h"

#include <optional>
#include <string>

namespace qt::net {

struct Response {
    long status = 0;
    std::string bodyStart; // at most the limit's maxBytes of the body
};

// What the address, and every address a redirect leads to, may use.
enum class Schemes { HttpOrHttps, HttpsOnly };

// nullopt (with `error`) when no response arrived, or the address or a redirect is of another scheme.
std::optional<Response> fetchBlocking(const std::string& url, const Limits& limits, const TlsTrust& trust,
                                      Schemes schemes, std::string& error);

} // namespace qt::net
