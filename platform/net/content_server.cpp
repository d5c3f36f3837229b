/*
 * Reads the content server's address from the settings and lets it through only in a strict https
 * form.
 */
#include "platform/net/content_server.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"

#include <algorithm>
#include <cctype>

namespace qt::net {

bool isServerBase(const std::string& text) {
    const std::string scheme = "https://";
    if (text.rfind(scheme, 0) != 0) return false;
    const std::string rest = text.substr(scheme.size());
    const auto colon = rest.find(':');
    // Anything after the host, such as a slash or a query, stays in the host or port text and
    // fails the character checks.
    const std::string host = rest.substr(0, colon);
    const std::string port = colon == std::string::npos ? "" : rest.substr(colon + 1);
    const auto hostChar = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
    if (host.empty() || !std::all_of(host.begin(), host.end(), hostChar)) return false;
    if (colon == std::string::npos) return true;
    // The length and digit checks run first, so stoi cannot throw: 99999 is parsed and refused by
    // range, six digits never get that far.
    return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), ::isdigit) &&
           std::stoi(port) > 0 && std::stoi(port) < 65536;
}

std::optional<std::string> contentServer(const Settings& settings, Log& log) {
    const std::string base = settings.text("contentServer", kDefaultContentServer);
    if (isServerBase(base)) return base;
    log.error("web: contentServer \"" + base + "\" is not https://host[:port]; nothing is fetched from it");
    return std::nullopt;
}

} // namespace qt::net
