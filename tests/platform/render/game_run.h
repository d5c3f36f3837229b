#pragma once
// Runs the whole game binary (in a window on the virtual display, unless told --headless) and
// keeps what it printed.

#include <string>

namespace qt::test {

struct GameRun {
    int status = -1;
    std::string output; // standard output and error
};

GameRun runGame(const std::string& arguments);

} // namespace qt::test
