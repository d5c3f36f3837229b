#pragma once
// GL copies of the game's CPU textures, uploaded on first use and again whenever a texture's
// `version` changes (video frames, generated art). Texture coordinates (0, 0) are the image's
// top left, as its rows are stored.

#include "platform/core/texture.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace qt {

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A texture without pixels (or none at all) draws as plain white, unless it was uploaded and
    // its version has not changed since.
    GLuint get(const std::shared_ptr<const Texture>& texture);
    GLuint white() const { return white_; }
    GLuint softDot() const { return softDot_; } // a round, soft-edged dot for particles
    // Frees textures the game has let go of.
    void dropUnused();

  private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint name = 0;
        std::uint64_t version = 0;
        bool uploaded = false;
        int width = 0, height = 0, channels = 4;
    };
    void upload(Entry& e, const Texture& t);
    void uploadMipmaps(const Texture& t); // levels 1 and up of the bound texture

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    GLuint softDot_ = 0;
};

} // namespace qt
