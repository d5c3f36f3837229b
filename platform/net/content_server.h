#pragma once
// The maker's content server (catalogue, icon bundle, notification banners): the "contentServer"
// setting, an https base address `https://host[:port]`.

#include <optional>
#include <string>

namespace qt {
class Settings;
class Log;
} // namespace qt

namespace qt::net {

inline constexpr const char* kDefaultContentServer = "https://content.ferncastle.example";

// The base address without a trailing slash; nullopt (logged) when the setting is not of the form
// https://host[:port], so that nothing is fetched from a malformed or plain-text address.
std::optional<std::string> contentServer(const Settings& settings, Log& log);

// Whether `text` is https://host[:port] with a plain host name or address and nothing after it.
bool isServerBase(const std::string& text);

} // namespace qt::net
