#pragma once
// The registration token of this installation: issued once, kept in a file only its owner can
// read, and the same on every later start. It is a credential: no log line ever shows it.

#include <string>

namespace qt {
class Log;
}

namespace qt::messaging {

// Reads the token kept at `path`, or issues and keeps a new one when there is none. A file
// that does not hold a token is kept aside as <path>.corrupt and replaced. An empty `path`
// (no data folder) gives a token for this run only.
std::string loadOrIssueToken(const std::string& path, Log& log);

} // namespace qt::messaging
