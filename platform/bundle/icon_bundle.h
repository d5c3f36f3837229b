#pragma once
// The icon bundle of the cross-promotion shelf: a zip archive holding one PNG per promoted game,
// named "<icon>.png" at the archive's root. Names are lookup keys only: nothing is ever extracted
// to disk. Everything about the archive is bounded before it is trusted: its size, the number of
// entries, each entry's uncompressed size and each image's pixel size; an entry that breaks a
// bound, is not a PNG or has a name that is not a plain icon name is left out (logged).
//
//   auto bundle = IconBundle::fromBytes(downloaded, log);
//   if (bundle && bundle->contains("harborbakery")) image->sprite = bundle->loadSprite("harborbakery");

#include "platform/core/texture.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace qt {

class Log;

struct IconBundleLimits {
    std::size_t maxArchiveBytes = 16 << 20;
    std::size_t maxEntries = 256;
    std::size_t maxIconBytes = 1 << 20; // uncompressed PNG bytes of one icon
    int maxIconSide = 1024;             // pixels
    // Icons are kept at the shelf's size: a larger one is scaled down to fit this square when
    // decoded, and all decoded icons together hold no more than this many pixels.
    int shelfSide = 256;
    std::size_t maxDecodedPixels = std::size_t(64) * 256 * 256;
};

class IconBundle {
  public:
    // nullptr (logged) when the bytes are no zip archive or break the archive's bounds.
    static std::shared_ptr<IconBundle> fromBytes(const std::string& bytes, Log& log,
                                                 const IconBundleLimits& limits = {});
    static std::shared_ptr<IconBundle> fromFile(const std::string& path, Log& log,
                                                const IconBundleLimits& limits = {});

    bool contains(const std::string& name) const { return png_.count(name) > 0; }
    std::size_t size() const { return png_.size(); }
    // Decoded once, at most at the shelf's size, and kept; nullptr (logged) when the PNG's data
    // is damaged or the decoded pixels' budget is spent. Safe to call from any thread, so that
    // icons can be decoded off the main thread.
    std::shared_ptr<const Texture> loadSprite(const std::string& name);
    // Pixels of all icons decoded so far.
    std::size_t decodedPixels() const;

  private:
    IconBundle(Log& log, const IconBundleLimits& limits) : log_(log), limits_(limits) {}
    Log& log_;
    const IconBundleLimits limits_;
    std::map<std::string, std::string> png_; // icon name -> PNG bytes; not changed once built
    mutable std::mutex mutex_;               // guards what follows
    std::map<std::string, std::shared_ptr<const Texture>> decoded_;
    std::size_t decodedPixels_ = 0;
};

// "<name>.png" with a name of letters, digits, '_' and '-' only: no folders, no dots, no "..".
bool isIconEntryName(const std::string& entryName);

} // namespace qt
