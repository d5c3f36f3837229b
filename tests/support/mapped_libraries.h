#pragma once
// Whether this process has a shared library mapped: the libraries the game loads only when it
// needs them must not be there before.

#include <fstream>
#include <string>

namespace qt::testing {

// `name` as it shows in /proc/self/maps, e.g. "libcurl.so".
inline bool libraryMapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

} // namespace qt::testing
