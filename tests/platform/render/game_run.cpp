#include "game_run.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace qt::test {

GameRun runGame(const std::string& arguments) {
    // The game unloads Mesa's and SDL's libraries as it closes its window, so a sanitizer build
    // cannot name what they keep to the end; the game's own leaks are checked by its headless runs.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string command = std::string(QT_BINARY_DIR) + "/quarrytrail " + arguments + " 2>&1";
    GameRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), int(buffer.size()), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace qt::test
