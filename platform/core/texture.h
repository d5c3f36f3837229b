#pragma once
// CPU-side RGBA8 image, or one channel of coverage (a font's atlas: drawn white, the channel its alpha). The
// renderer uploads it and re-uploads when `version` changes (video frames, generated art).

#include <cstdint>
#include <functional>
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
    // Makes the pixels of a render-only texture given without them: the texture cache calls it
    // once, when the texture is first drawn, so nothing holds them before (or ever, unless drawn).
    std::function<std::vector<std::uint8_t>()> make;
};

// `texture` as render-only pixels; `make`, if given, makes them when first drawn. Made as a mutable
// object, which is what lets the renderer fill and free them through the shared const pointer.
inline std::shared_ptr<const Texture>
renderOnlyTexture(Texture texture, std::function<std::vector<std::uint8_t>()> make = {}) {
    texture.renderOnly = true;
    texture.make = std::move(make);
    return std::make_shared<Texture>(std::move(texture));
}

} // namespace qt
