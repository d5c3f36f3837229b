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

// What reading a file of the game's found.
enum class FileRead {
    Ok,
    Missing,
    NotAFile,   // a link, a folder, a device or a pipe where a file of the game should be
    TooLarge,   // over the caller's limit: not one of the game's files
    Unreadable, // there, but reading it failed (permissions, an input/output error)
};
// A text for a log line ("is a link, not a file", "cannot be read (Permission denied)"...).
std::string describe(FileRead result, const std::string& reason = {});

// The whole of a regular file of at most `maxBytes`. Links are not followed (unless asked), and nothing else
// (a device, a pipe) is read from or waited on. `reason` gets the system's error text.
enum class Links { Refused, Followed };
FileRead readDataFile(const std::string& path, std::size_t maxBytes, std::string& data,
                      std::string* reason = nullptr, Links links = Links::Refused);

// The whole file, or false when it cannot be read, is not a regular file or is larger than `maxBytes`.
bool readSmallFile(const std::string& path, std::size_t maxBytes, std::string& data);

} // namespace qt
