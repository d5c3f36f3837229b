#pragma once
#include "runner/options.h"

namespace qt::runner {

// Runs the game as the options say; returns the process exit status (0 ok, 1 failure, 2 bad input).
int run(const Options& options);

} // namespace qt::runner
