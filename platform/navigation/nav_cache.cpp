/*
 * Stores built tile sets in files named after a 64-bit hash of the build's input. The caller
 * computes the key, turns it into a path and tries readCache; after a build it passes the same key
 * and path to writeCache. A file is a fixed header followed by the tiles, each prefixed with its
 * length. Reader and writer share that layout, so they have to change together.
 */
#include "platform/navigation/nav_cache.h"

#include "platform/core/atomic_file.h"
#include "platform/core/hasher.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qt::navigation {
namespace {

constexpr char kMagic[8] = {'Q', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kFormatVersion = 1;         // part of the key too: a new format means new files
constexpr std::uint64_t kMaxFileBytes = 1ull << 30; // anything bigger is not ours

// Copied to and from disk as raw memory, so field order, sizes and byte order are the file format.
// Changing a field needs a new kFormatVersion.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t tileCount;
    std::uint64_t key;
    std::uint64_t checksum; // of everything after the header
    float origin[3];
    float tileWorldSize;
    std::int32_t maxTiles;
    std::int32_t maxPolysPerTile;
};

// False only when the file cannot be opened. Later failures return true with an empty buffer,
// which readCache finds shorter than a header and reports as Corrupt rather than Missing.
bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    // The size is bounded before the buffer is allocated, so an oversized file costs no memory.
    ok = ok && size >= 0 && std::uint64_t(size) <= kMaxFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(size_t(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    if (!ok) out.clear(); // unreadable reads as corrupt
    return true;
}

} // namespace

// The order of the calls is part of the key: reordering them, or the sources in their lists, gives
// another key for the same scene. A new build setting must be added here, or changing it would
// load a mesh built with the old value.
std::uint64_t cacheKey(const Sources& sources, const BuildSettings& s) {
    Hasher h;
    h.value(kFormatVersion);
    for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError,
                    s.detailSampleDistance, s.detailSampleMaxError})
        h.value(v);
    h.value(s.tileSize);
    h.value(sources.terrains.size());
    for (const HeightField* f : sources.terrains) {
        h.value(f->columns), h.value(f->rows), h.value(f->cellSize), h.value(f->origin);
        h.bytes(f->heights.data(), f->heights.size() * sizeof(float));
    }
    h.value(sources.meshes.size());
    for (const MeshSource& m : sources.meshes) {
        h.value(m.toWorld);
        h.value(m.mesh->vertices.size());
        // Only positions are hashed; anything else a vertex carries leaves the key unchanged.
        for (const Vertex& v : m.mesh->vertices)
            h.value(v.position);
        h.bytes(m.mesh->indices.data(), m.mesh->indices.size() * sizeof(std::uint32_t));
    }
    return h.result();
}

std::string cachePath(const std::string& directory, std::uint64_t key) {
    char name[32];
    // Padded to 16 digits, so key 0x2a gives 000000000000002a.bin; with the terminator that is 21
    // of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return directory + "/" + name;
}

CacheRead readCache(const std::string& path, std::uint64_t key, TileSet& tiles) {
    std::vector<unsigned char> file;
    if (!readFile(path, file)) return CacheRead::Missing;
    Header header;
    if (file.size() < sizeof header) return CacheRead::Corrupt;
    std::memcpy(&header, file.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kFormatVersion)
        return CacheRead::Corrupt;
    // Compared ahead of the checksum, so a file with another key is Stale whatever its body holds.
    if (header.key != key) return CacheRead::Stale;
    const unsigned char* p = file.data() + sizeof header;
    const unsigned char* end = file.data() + file.size();
    // The checksum covers the body alone, so header fields are tested one by one. The negated
    // comparison also rejects a NaN width, and the limit on tileCount bounds the resize below.
    if (hashOf(p, size_t(end - p)) != header.checksum || header.maxTiles <= 0 ||
        header.maxPolysPerTile <= 0 || !(header.tileWorldSize > 0) ||
        header.tileCount > std::uint32_t(header.maxTiles))
        return CacheRead::Corrupt;
    // Filled locally, so the caller's tiles stay untouched unless the result is Loaded.
    TileSet read;
    std::memcpy(read.origin, header.origin, sizeof read.origin);
    read.tileWorldSize = header.tileWorldSize;
    read.maxTiles = header.maxTiles;
    read.maxPolysPerTile = header.maxPolysPerTile;
    read.tiles.resize(header.tileCount);
    for (auto& tile : read.tiles) {
        std::uint32_t size;
        if (end - p < std::ptrdiff_t(sizeof size)) return CacheRead::Corrupt;
        std::memcpy(&size, p, sizeof size);
        p += sizeof size;
        // Compares with the bytes left before advancing: with 10 left, the length takes 4, and a
        // tile claiming 7 of the remaining 6 is Corrupt.
        if (size == 0 || std::uint64_t(end - p) < size) return CacheRead::Corrupt;
        tile.assign(p, p + size);
        p += size;
    }
    if (p != end) return CacheRead::Corrupt;
    tiles = std::move(read);
    return CacheRead::Loaded;
}

std::string writeCache(const std::string& path, std::uint64_t key, const TileSet& tiles) {
    std::vector<unsigned char> body;
    for (const auto& tile : tiles.tiles) {
        const auto size = std::uint32_t(tile.size());
        body.insert(body.end(), reinterpret_cast<const unsigned char*>(&size),
                    reinterpret_cast<const unsigned char*>(&size) + sizeof size);
        body.insert(body.end(), tile.begin(), tile.end());
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.tileCount = std::uint32_t(tiles.tiles.size());
    header.key = key;
    header.checksum = hashOf(body.data(), body.size());
    std::memcpy(header.origin, tiles.origin, sizeof header.origin);
    header.tileWorldSize = tiles.tileWorldSize;
    header.maxTiles = tiles.maxTiles;
    header.maxPolysPerTile = tiles.maxPolysPerTile;

    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (ec) return ec.message();
    // Whole or not at all, under a temporary name of this process's own (two games may share a folder).
    std::string data(sizeof header + body.size(), '\0');
    std::memcpy(data.data(), &header, sizeof header);
    std::memcpy(data.data() + sizeof header, body.data(), body.size());
    std::string error;
    if (!writeFileAtomically(path, data, error)) return error;
    return {};
}

} // namespace qt::navigation
