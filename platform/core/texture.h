#pragma once
// CPU-side RGBA8 image, or one channel of coverage (a font's atlas: drawn white, the channel its alpha). The
// renderer uploads it and re-uploads when `version` changes (video frames, generated art). An owner whose
// texture never changes again may free `rgba` once it has been drawn: the renderer keeps its own copy.

#include <cstdint>
#include <string>
#include <vector>

namespace qt {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * channels, row 0 at the top
    int channels = 4;               // 4: RGBA; 1: coverage only, a quarter of the memory
    std::uint64_t version = 1;
    bool repeat = false;
    bool mipmaps = true;
};

} // namespace qt
