#pragma once
// What the shelf and the promo popup do with a promoted game's package id: ask the package manager
// whether it is installed, and open its store page. Ids come from a downloaded catalogue, so both
// refuse anything that is not an Android package name.

#include <string>

namespace qt {

// The launch-intent test: installed when the package manager has a launch intent for the id. An id
// that cannot be asked about is logged as "exception" followed by the reason, and counts as not installed.
bool isGameInstalled(const std::string& bundleID);

// Opens "market://details?id=" followed by the id; a malformed id is logged and opens nothing.
void openStorePage(const std::string& pckgName);

} // namespace qt
