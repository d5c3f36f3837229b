#pragma once
// `quarrytrail --verify-code CODE`: checks a daily run's score code offline.

#include <string>

namespace qt::runner {

// Prints one line saying whether the code is valid and why; returns the exit status (0 valid, 1 not).
int verifyScoreCode(const std::string& code);

} // namespace qt::runner
