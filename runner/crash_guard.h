#pragma once
// A crash while the game runs (a reference the game uses without a check is missing) ends the run
// with exit status 1 and one line naming the frame, and the script command when one was being
// applied, instead of a bare signal. The game's own behaviour does not change.

#include <cstdint>
#include <string>

namespace qt::runner {

class CrashGuard {
  public:
    // Catches SIGSEGV, SIGBUS, SIGFPE and SIGILL for the rest of the process.
    static void install();
    static void setFrame(std::uint64_t frame);

    // While it lives, a crash names this command (formatted once, before the command runs).
    class Command {
      public:
        Command(int scriptLine, const std::string& text);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;
    };
};

} // namespace qt::runner
