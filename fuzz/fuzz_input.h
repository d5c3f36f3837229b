#pragma once
// Shared by the fuzz targets: the entry point libFuzzer calls (and the replay driver calls in the
// ordinary test build), a quiet log, and a scratch file for readers that take a path.

#include "platform/core/log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace qt::fuzz {

inline std::string bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Lines are dropped: the targets look for crashes and broken promises, not messages.
Log& quietLog();

// A file of this process's own in the temporary folder, holding `content`; its path.
std::string scratchFile(const std::string& name, const std::string& content);

} // namespace qt::fuzz
