/*
 * Turns a zip archive of PNG files into sprites looked up by name. Loading checks the archive and
 * each entry against the limits and keeps the accepted PNGs compressed in png_; a bad archive
 * gives nullptr, while a bad entry is logged and left out. loadSprite decodes an icon on first
 * request, shrinks it if needed and remembers the outcome in decoded_. The mutex guards decoded_
 * and decodedPixels_, whereas png_ is read without it and so must not change once the bundle is
 * handed out.
 */
#include "platform/bundle/icon_bundle.h"

#include "platform/bundle/zip_library.h"
#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/opening_marker.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <stb/stb_image.h>

namespace qt {

namespace {

constexpr const char* kPrefix = "icon bundle: ";
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The entry's bytes, read no further than the limit whatever its header claims.
bool readEntry(const zip::Library& z, zip_t* archive, zip_uint64_t index, std::size_t limit,
               std::string& out) {
    zip_file_t* file = z.zip_fopen_index(archive, index, 0);
    if (!file) return false;
    // The spare byte reveals an entry that is too long: with a limit of 100, a 100-byte entry ends
    // with got at 100 and passes, while a longer one reaches 101 and is refused.
    out.resize(limit + 1);
    std::size_t got = 0;
    zip_int64_t n = 0;
    while (got <= limit && (n = z.zip_fread(file, out.data() + got, out.size() - got)) > 0)
        got += std::size_t(n);
    z.zip_fclose(file);
    if (n < 0 || got > limit) return false;
    out.resize(got);
    return true;
}

std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    // The cast to an unsigned byte keeps a char of 0x80 or more from being sign-extended over the
    // higher bits. Bytes 0, 0, 1, 0 give 256. The caller ensures that four bytes exist at the
    // offset.
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | std::uint8_t(s[at + i]);
    return v;
}

// Why a PNG is refused, or empty when it is acceptable. The size comes from the header chunk
// itself, so that an image too large to decode is named as such.
std::string pngProblem(const std::string& bytes, int maxSide) {
    // 24 bytes cover everything read up to the height: the signature (8), the chunk's length and
    // type (4 each), then width and height at 16 and 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return "not a PNG";
    const std::uint32_t w = bigEndian(bytes, 16), h = bigEndian(bytes, 20);
    // Compared as unsigned, so a claimed side of 2^31 or more is refused rather than turning
    // negative.
    if (w == 0 || h == 0 || w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide))
        return std::to_string(w) + " x " + std::to_string(h) + " pixels is over " + std::to_string(maxSide);
    // Every chunk, header included, fits in the file: the decoder grows its buffer to a chunk's
    // claimed length before reading it, so a few bytes claiming gigabytes would otherwise cost
    // gigabytes; a last header cut short is read all the same.
    for (std::size_t at = 8; at < bytes.size();) {
        // 12 bytes is the least a chunk takes: length, type and checksum. Having them also
        // guarantees that the subtraction below cannot wrap.
        if (bytes.size() - at < 12) return "a chunk header at byte " + std::to_string(at) + " is cut short";
        const std::uint32_t length = bigEndian(bytes, at);
        // In a 100-byte file a chunk at 33 may claim at most 100 - 33 - 12 = 55 bytes.
        if (length > bytes.size() - at - 12)
            return "a chunk claims " + std::to_string(length) + " bytes past the end of the file";
        if (bytes.compare(at + 4, 4, "IEND") == 0) break;
        // The header chunk holds 13 bytes, so the walk goes from 8 to 33.
        at += 12 + std::size_t(length);
    }
    int iw = 0, ih = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &iw, &ih,
                               &channels))
        return "unreadable PNG header";
    return {};
}

// The image scaled down by a whole factor so that it fits a `side` square: each pixel the mean of
// a block, weighted by alpha so that transparent pixels lend no colour to the edges.
void fitInto(const stbi_uc* pixels, int w, int h, int side, Texture& out) {
    // Rounded up so that the longer side fits: 300 x 100 into 128 gives k = 427 / 128 = 3 and an
    // image of 100 x 33.
    const int k = (std::max(w, h) + side - 1) / side;
    out.width = std::max(1, w / k);
    // A strip of 1000 x 2 into 128 has k = 8, and 2 / 8 would leave no rows. One is kept, and the
    // min in the loop below limits its block to the two rows there are.
    out.height = std::max(1, h / k);
    out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 0);
    for (int oy = 0; oy < out.height; ++oy)
        for (int ox = 0; ox < out.width; ++ox) {
            std::uint64_t rgb[3] = {0, 0, 0}, alpha = 0, count = 0;
            for (int y = oy * k; y < std::min(h, oy * k + k); ++y)
                for (int x = ox * k; x < std::min(w, ox * k + k); ++x) {
                    const stbi_uc* p = pixels + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
                    for (int c = 0; c < 3; ++c)
                        rgb[c] += std::uint64_t(p[c]) * p[3];
                    alpha += p[3];
                    ++count;
                }
            std::uint8_t* o = &out.rgba[(std::size_t(oy) * std::size_t(out.width) + std::size_t(ox)) * 4];
            // Adding half the divisor rounds to nearest. An opaque pixel of red 200 beside a
            // transparent one gives red 200, not 100, and alpha (255 + 1) / 2 = 128. A block with
            // no alpha at all becomes zero, which also avoids dividing by it.
            for (int c = 0; c < 3; ++c)
                o[c] = alpha ? std::uint8_t((rgb[c] + alpha / 2) / alpha) : 0;
            o[3] = std::uint8_t((alpha + count / 2) / count);
        }
}

} // namespace

bool isIconEntryName(const std::string& entryName) {
    const std::string ext = ".png";
    if (entryName.size() <= ext.size() ||
        entryName.compare(entryName.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    // Slashes, dots and spaces are refused, so "bread_2.png" passes while "icons/bread.png" does
    // not. The parameter is unsigned because isalnum is undefined for negative values.
    return std::all_of(entryName.begin(), entryName.end() - ext.size(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

std::shared_ptr<IconBundle> IconBundle::fromBytes(const std::string& bytes, Log& log,
                                                  const IconBundleLimits& limits) {
    if (bytes.size() > limits.maxArchiveBytes) {
        log.error(std::string(kPrefix) + "archive of " + std::to_string(bytes.size()) +
                  " bytes is over the limit");
        return nullptr;
    }
    std::string missing;
    const zip::Library* z = zip::load(missing);
    if (!z) {
        log.error(std::string(kPrefix) + "cannot be read: " + missing);
        return nullptr;
    }
    zip_error_t error;
    z->zip_error_init(&error);
    // The 0 leaves ownership of the memory with the caller: libzip reads straight from bytes,
    // which must stay alive until the archive is closed.
    zip_source_t* source = z->zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? z->zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        log.error(std::string(kPrefix) + "not a zip archive (" + z->zip_error_strerror(&error) + ")");
        // An opened archive owns its source and frees it on closing; after a failed open it is
        // still ours to free.
        if (source) z->zip_source_free(source);
        z->zip_error_fini(&error);
        return nullptr;
    }
    z->zip_error_fini(&error);
    const zip_int64_t count = z->zip_get_num_entries(archive, 0);
    if (count < 0 || std::size_t(count) > limits.maxEntries) {
        log.error(std::string(kPrefix) + std::to_string(count) + " entries is over the limit");
        z->zip_close(archive);
        return nullptr;
    }
    auto bundle = std::shared_ptr<IconBundle>(new IconBundle(log, limits));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (z->zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
        const std::string name = st.name;
        std::string problem;
        std::string png;
        // The cheap checks come first, so nothing is unpacked for a bad name or a declared size
        // over the limit. The declared size may be absent or wrong, which is why readEntry
        // enforces the limit again.
        if (!isIconEntryName(name))
            problem = "not a plain icon name";
        else if ((st.valid & ZIP_STAT_SIZE) && st.size > limits.maxIconBytes)
            problem = std::to_string(st.size) + " bytes uncompressed is over the limit";
        else if (!readEntry(*z, archive, zip_uint64_t(i), limits.maxIconBytes, png))
            problem = "unreadable or over the size limit";
        else
            problem = pngProblem(png, limits.maxIconSide);
        if (!problem.empty()) {
            log.error(std::string(kPrefix) + "entry \"" + name + "\" left out: " + problem);
            continue;
        }
        // The key is the name without ".png": "bread.png" is found as "bread". A later entry with
        // the same name replaces the earlier one.
        bundle->png_[name.substr(0, name.size() - 4)] = std::move(png);
    }
    z->zip_close(archive);
    return bundle;
}

std::shared_ptr<IconBundle> IconBundle::fromFile(const std::string& path, Log& log,
                                                 const IconBundleLimits& limits) {
    // Being a local, the marker lives until fromBytes has returned and so covers the parsing as
    // well as the read; decoding in loadSprite happens after it is gone.
    const OpeningMarker marker(path); // a cached bundle that crashes the game is set aside next start
    std::string bytes;
    if (!readSmallFile(path, limits.maxArchiveBytes, bytes)) {
        log.error(std::string(kPrefix) + path + " cannot be read or is over the size limit");
        return nullptr;
    }
    return fromBytes(bytes, log, limits);
}

std::shared_ptr<const Texture> IconBundle::loadSprite(const std::string& name) {
    {
        const std::lock_guard lock(mutex_);
        // The remembered result may be null: an icon that failed once is neither decoded nor
        // logged again.
        if (const auto it = decoded_.find(name); it != decoded_.end()) return it->second;
    }
    const auto png = png_.find(name);
    if (png == png_.end()) return nullptr;
    // Decoded outside the lock, so that the main thread's look-ups do not wait for it.
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, as the copy below and fitInto count on
    // four bytes per pixel.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png->second.data()),
                                            int(png->second.size()), &w, &h, &channels, 4);
    std::shared_ptr<Texture> sprite;
    std::string problem;
    if (pixels) {
        sprite = std::make_shared<Texture>();
        sprite->name = "icon:" + name;
        sprite->mipmaps = false;
        if (std::max(w, h) > limits_.shelfSide) {
            fitInto(pixels, w, h, limits_.shelfSide, *sprite);
        } else {
            sprite->width = w;
            sprite->height = h;
            sprite->rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
        }
        stbi_image_free(pixels);
    } else {
        problem = std::string("cannot be decoded: ") + stbi_failure_reason();
    }
    const std::lock_guard lock(mutex_);
    // Two threads may decode the same icon at once. The first to store it wins and the other drops
    // its copy, so callers share one texture and its area is counted once.
    if (const auto it = decoded_.find(name); it != decoded_.end()) return it->second; // decoded meanwhile
    if (sprite) {
        const std::size_t area = std::size_t(sprite->width) * std::size_t(sprite->height);
        // The area is that of the shrunk sprite. Nothing is evicted to make room, but a refused
        // icon adds nothing to the sum, so a smaller one may still fit later.
        if (decodedPixels_ + area > limits_.maxDecodedPixels) {
            problem = "left out: the decoded icons' budget of " + std::to_string(limits_.maxDecodedPixels) +
                      " pixels is spent";
            sprite.reset();
        } else {
            decodedPixels_ += area;
        }
    }
    if (!problem.empty()) log_.error(std::string(kPrefix) + "icon \"" + name + "\" " + problem);
    decoded_[name] = sprite;
    return sprite;
}

std::size_t IconBundle::decodedPixels() const {
    const std::lock_guard lock(mutex_);
    return decodedPixels_;
}

} // namespace qt
