#pragma once
// CPU-side RGBA8 image. The renderer uploads it and re-uploads when `version` changes
// (video frames, generated art). An owner whose texture never changes again may free `rgba`
// once it has been drawn: the renderer keeps its own copy.

#include <cstdint>
#include <string>
#include <vector>

namespace qt {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4, row 0 at the top
    std::uint64_t version = 1;
    bool repeat = false;
    bool mipmaps = true;
};

} // namespace qt
