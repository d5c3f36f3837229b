#include "fuzz/fuzz_input.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qt::fuzz {

Log& quietLog() {
    static Log* log = [] {
        auto* l = new Log;
        l->setSink([](bool, const std::string&) {});
        return l;
    }();
    return *log;
}

namespace {

// In memory where the system has it: the preference store syncs every save, and a million
// syncs to a disk would take hours.
std::filesystem::path scratchDir() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return base / ("quarrytrail_fuzz_" + std::to_string(::getpid()));
}

} // namespace

std::string scratchFile(const std::string& name, const std::string& content) {
    const auto dir = scratchDir();
    static const bool cleanUpAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return true;
    }();
    (void)cleanUpAtExit;
    std::filesystem::create_directories(dir);
    const auto path = (dir / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
}

} // namespace qt::fuzz
