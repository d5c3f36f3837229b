#pragma once
// The cross-promotion catalogue document as the shelf and the promo popup read it: size- and
// depth-limited parsing, the version, and the "name" of element i of a list.

#include "platform/core/json_reader.h"

#include <optional>
#include <string>

namespace qt::catalogue {

inline constexpr JsonLimits kLimits{.maxBytes = 1 << 20, .maxDepth = 16};

// A catalogue may list thousands: the shelf shows at most this many games and the promo popup's
// rotation goes through at most this many videos, the first ones in catalogue order.
inline constexpr std::size_t kMaxShelfEntries = 64;
inline constexpr std::size_t kMaxVideos = 64;

inline constexpr const char* kPackagesUrl = "PackagesURL";
inline constexpr const char* kPackagesName = "PackagesNAME";
inline constexpr const char* kVideoUrl = "VideoURL";
inline constexpr const char* kVideoPackageName = "VideoPackageNAME";
inline constexpr const char* kVideoTitle = "VideoTITLE";

// nullopt with `error` set when the text is over the limits or not JSON.
std::optional<JsonValue> parse(const std::string& text, std::string& error);
// The cached file parsed; nullopt with `error` when it cannot be read or parsed.
std::optional<JsonValue> readFile(const std::string& path, std::string& error);

// "Version" as a 32-bit integer (a number with no fraction or a zero one, or a string holding a
// decimal integer); nullopt when it is neither.
std::optional<int> version(const JsonValue& doc);

// The text of "name" of element `index` of `list`; empty when absent.
std::string name(const JsonValue& doc, const char* list, std::size_t index);

// The icon name of a package id: its third segment, or empty when it has fewer than three.
std::string iconOf(const std::string& packageId);

} // namespace qt::catalogue
