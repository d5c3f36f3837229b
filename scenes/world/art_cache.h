#pragma once
// Generated art kept in the data folder between runs, so a start need not make it again. Each
// file under `<data folder>/art/` carries the generator's version (a hash of art/'s sources and
// of the compiler's flags, art/art_version.h) and a checksum: a file from another version is
// stale, a damaged one corrupt, and either is made anew and replaced whole.

#include "platform/core/mesh_data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qt::world {

enum class ArtCacheRead { Loaded, Missing, Corrupt, Stale };

// `<dataDir>/art/<name>`, or empty without a data folder (nothing is cached then).
std::string artCachePath(const std::string& dataDir, const std::string& name);

// Reading never changes the file; `why` tells what made it corrupt.
ArtCacheRead readCachedHeightField(const std::string& path, std::uint64_t version, HeightField& field,
                                   std::string& why);
ArtCacheRead readCachedClips(const std::string& path, std::uint64_t version, std::vector<PcmClip>& clips,
                             std::string& why);
// Written beside and renamed over (a crash leaves the old file or the new one). Empty, or why
// it failed.
std::string writeCachedHeightField(const std::string& path, std::uint64_t version, const HeightField& field);
std::string writeCachedClips(const std::string& path, std::uint64_t version,
                             const std::vector<const PcmClip*>& clips);

// The log line for a read that found a file it could not use ("" for Loaded and Missing).
std::string artCacheNote(const std::string& path, ArtCacheRead read, const std::string& why);

} // namespace qt::world
