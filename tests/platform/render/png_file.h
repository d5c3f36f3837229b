#pragma once
// Reads PNGs back for the drawing tests.

#include <cstdint>
#include <string>
#include <vector>

namespace qt::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first
    Rgb pixel(int x, int y) const;  // y from the top
    int distinctColours() const;
};

PngImage readPng(const std::string& path); // empty on failure

} // namespace qt::test
