/*
 * Turns shared textures into GL names, keyed by the texture's address and held weakly, so that the
 * cache keeps none of them alive. A lookup returns the stored name while owner and version still
 * match; otherwise it checks the pixels, uploads them with any smaller levels and records the
 * version. What has no usable pixels is drawn with a shared white texel. Entries of dead textures
 * hold their GL memory until dropUnused runs. A GL context must be current throughout, from
 * construction to destruction, and an upload changes the bound 2D texture.
 */
#include "platform/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qt {
namespace {

// Leaves the new texture bound. Clamping keeps the linear filter from blending in the opposite
// edge.
GLuint makeTexture(int w, int h, const std::uint8_t* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// The next level of a mip chain: each texel the mean of the (up to) 2 x 2 it covers.
void halve(const std::uint8_t* from, int w, int h, std::size_t channels, std::vector<std::uint8_t>& to) {
    // An odd last row or column is left out: 5 x 1 becomes 2 x 1, made from columns 0 to 3.
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    to.resize(std::size_t(nw) * std::size_t(nh) * channels);
    for (int y = 0; y < nh; ++y) {
        // The clamp matters once a side is down to 1: both rows are then row 0, read twice instead
        // of past the end.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const std::uint8_t* a = from + (std::size_t(y0) * std::size_t(w) + std::size_t(x0)) * channels;
            const std::uint8_t* b = from + (std::size_t(y0) * std::size_t(w) + std::size_t(x1)) * channels;
            const std::uint8_t* c = from + (std::size_t(y1) * std::size_t(w) + std::size_t(x0)) * channels;
            const std::uint8_t* d = from + (std::size_t(y1) * std::size_t(w) + std::size_t(x1)) * channels;
            std::uint8_t* out = &to[(std::size_t(y) * std::size_t(nw) + std::size_t(x)) * channels];
            // The sum is done in int, so four bytes cannot overflow, and the 2 rounds to nearest:
            // 10, 10, 11, 11 gives 44 / 4 = 11.
            for (std::size_t k = 0; k < channels; ++k)
                out[k] = std::uint8_t((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
}

// GL's layout of a texture's pixels.
struct Format {
    GLint internal;
    GLenum format;
};
// Any channel count but 1 is taken as four bytes a texel; bytesOf must follow the same rule, as it
// guards what GL reads.
Format formatOf(const Texture& t) {
    return t.channels == 1 ? Format{GL_R8, GL_RED} : Format{GL_RGBA8, GL_RGBA};
}

std::size_t bytesOf(const Texture& t) {
    return std::size_t(t.width) * std::size_t(t.height) * (t.channels == 1 ? 1 : 4);
}

} // namespace

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
    constexpr int kDot = 32;
    std::vector<std::uint8_t> dot(kDot * kDot * 4, 255);
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // Texel centres mapped to -1..1: column 0 lies at -0.96875, column 16 at 0.03125.
            const float dx = (float(x) + 0.5f) / kDot * 2 - 1, dy = (float(y) + 0.5f) / kDot * 2 - 1;
            // Falls from 1 at the middle to 0 at the inscribed circle; corners lie beyond it and
            // clamp to 0. Squared below, texel (16, 16) gets alpha 232.
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            dot[std::size_t(y * kDot + x) * 4 + 3] = std::uint8_t(255 * fall * fall);
        }
    softDot_ = makeTexture(kDot, kDot, dot.data());
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.name);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &softDot_);
}

// Expects a generated name in the entry and enough pixels for the texture's size, both seen to by
// get.
void TextureCache::upload(Entry& e, const Texture& t) {
    glBindTexture(GL_TEXTURE_2D, e.name);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Format f = formatOf(t);
    // With the same size and channels the existing storage is overwritten in place.
    if (e.width == t.width && e.height == t.height && e.channels == t.channels) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, f.format, GL_UNSIGNED_BYTE, t.rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, f.internal, t.width, t.height, 0, f.format, GL_UNSIGNED_BYTE,
                     t.rgba.data());
        e.width = t.width;
        e.height = t.height;
        e.channels = t.channels;
    }
    // Coverage reads as white with that alpha, as the sprites' shader expects of a texture.
    const bool coverage = t.channels == 1;
    // Set both ways, since an entry may change from coverage to colour and would otherwise keep
    // the old swizzle.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, coverage ? GL_ONE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, coverage ? GL_ONE : GL_GREEN);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, coverage ? GL_ONE : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, coverage ? GL_RED : GL_ALPHA);
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (t.mipmaps) uploadMipmaps(t);
    e.version = t.version;
    e.uploaded = true;
    // Swapping with an empty vector gives the memory back, which clear() would not. From here on
    // get must recognise the entry as current before it looks at the pixels.
    if (t.renderOnly) std::vector<std::uint8_t>().swap(const_cast<Texture&>(t).rgba); // made mutable
}

// Made here rather than by glGenerateMipmap: a software renderer compiles a blit pipeline for
// that on its first use, which costs more than the filtering itself.
void TextureCache::uploadMipmaps(const Texture& t) {
    // A level is read while the next is written, so they need separate buffers: level 1 goes into
    // levels[1], level 2 into levels[0], and so on.
    std::vector<std::uint8_t> levels[2]; // two levels in turn
    const std::uint8_t* level = t.rgba.data();
    int w = t.width, h = t.height;
    // Runs down to 1 x 1, as the mipmap filter needs the full chain: 8 x 2 gives 4 x 1, 2 x 1 and
    // 1 x 1.
    for (int n = 1; w > 1 || h > 1; ++n) {
        std::vector<std::uint8_t>& next = levels[n % 2];
        halve(level, w, h, t.channels == 1 ? 1 : 4, next);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        const Format f = formatOf(t);
        glTexImage2D(GL_TEXTURE_2D, n, f.internal, w, h, 0, f.format, GL_UNSIGNED_BYTE, next.data());
        level = next.data();
    }
}

GLuint TextureCache::get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return white_;
    // Up to date: drawn as it is, even when its owner has since let its pixels go.
    if (const auto it = entries_.find(texture.get()); it != entries_.end() && it->second.uploaded &&
                                                      it->second.version == texture->version &&
                                                      it->second.texture.lock() == texture)
        return it->second.name;
    if (texture->renderOnly && texture->make && texture->rgba.empty()) { // made mutable
        Texture& t = const_cast<Texture&>(*texture);
        t.rgba = std::exchange(t.make, {})(); // once: pixels of the wrong size draw white from then on
    }
    // Keeps GL from reading past the end of the vector; surplus bytes are accepted. Returning
    // before the map is touched means a rejected texture adds no entry.
    if (texture->width <= 0 || texture->height <= 0 || texture->rgba.size() < bytesOf(*texture))
        return white_;
    Entry& e = entries_[texture.get()];
    // The version alone cannot tell them apart, as both may carry the same number. The GL name is
    // kept and refilled.
    if (e.name && e.texture.lock() != texture) e.uploaded = false; // a new texture at a freed one's address
    if (!e.name) glGenTextures(1, &e.name);
    e.texture = texture;
    if (!e.uploaded || e.version != texture->version) upload(e, *texture);
    return e.name;
}

// Deletes the GL textures whose owners are gone. erase returns the following entry, so the
// iterator advances only when nothing was removed.
void TextureCache::dropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace qt
