/*
 * Decodes a PNG into a flat array of four bytes per pixel, which the colour lookups then index
 * directly.
 */
#include "png_file.h"

#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace qt::test {

// Both coordinates must lie inside the image. In an image 10 wide, pixel (2, 1) starts at byte (10
// + 2) * 4 = 48.
Rgb PngImage::pixel(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int PngImage::distinctColours() const {
    std::set<std::uint32_t> seen;
    // Alpha is left out, so colours that differ only in it count once.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        seen.insert(std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    return int(seen.size());
}

PngImage readPng(const std::string& path) {
    PngImage image;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) return {};
    image.rgba.assign(data, data + std::size_t(image.width) * std::size_t(image.height) * 4);
    stbi_image_free(data);
    return image;
}

} // namespace qt::test
