#pragma once
// Files that are replaced whole or not at all: the data goes to a temporary file beside the target,
// is synced, and is renamed over the target, so a crash or a failed write leaves the old file as it was.

#include <string>
#include <string_view>

namespace qt {

// False with `error` set when anything failed; the target is then untouched. `mode` is the new
// file's permission (0600 for a secret).
bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error,
                         unsigned mode = 0644);

// The whole file, or false when it cannot be read or is larger than `maxBytes`.
bool readSmallFile(const std::string& path, std::size_t maxBytes, std::string& data);

} // namespace qt
