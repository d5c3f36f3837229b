#pragma once
// CPU-side RGBA8 image, or one channel of coverage (a font's atlas: drawn white, the channel its alpha). The
// renderer uploads it and re-uploads when `version` changes (video frames, generated art).

#include <cstdint>
#include <memory>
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
    // Pixels only drawn (no code reads them back): the renderer lets them go once it holds its own
    // copy, which a software renderer keeps in host memory. Set only through renderOnlyTexture().
    bool renderOnly = false;
};

// `texture` as render-only pixels. Made as a mutable object, which is what lets the renderer free
// them through the shared const pointer.
inline std::shared_ptr<const Texture> renderOnlyTexture(Texture texture) {
    texture.renderOnly = true;
    return std::make_shared<Texture>(std::move(texture));
}

} // namespace qt
