#pragma once
// Runs the current test again in a child process that finds a library of no use under a library's
// name (a copy of zlib, which has none of its functions) first on its library path: how the game
// does without one of the libraries it loads when first needed. The test does its part in the
// child and says what happened on its output, which the parent reads:
//
//   if (inRunWithoutLibrary()) { std::cout << whatHappened; return; }
//   EXPECT_NE(runWithoutLibrary("libzip.so.4").find("cannot be read"), std::string::npos);

#include <string>

namespace qt::testing {

bool inRunWithoutLibrary();
// The child's output, standard error included.
std::string runWithoutLibrary(const std::string& soname);

} // namespace qt::testing
