/*
 * Resolves each asset name with assetPath and opens it through SDL, either to copy the whole
 * content into memory or just to learn that it opens.
 */
#include "platform/assets/asset_reader.h"

#include "platform/core/assets.h"

#include <SDL_rwops.h>

namespace qt {

std::optional<std::vector<std::uint8_t>> readAsset(const std::string& name, std::string& error) {
    const std::string path = assetPath(name);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path + " (" + SDL_GetError() + ")";
        return std::nullopt;
    }
    const Sint64 size = SDL_RWsize(file);
    std::vector<std::uint8_t> bytes(size > 0 ? std::size_t(size) : 0);
    // A negative size means SDL could not tell it, which counts as a failure. A size of 0 skips
    // the read, so an empty asset succeeds with an empty vector.
    const bool whole =
        size >= 0 && (bytes.empty() || SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size());
    SDL_RWclose(file);
    if (!whole) {
        error = "cannot read " + path + " whole";
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> missingAssets(const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        SDL_RWops* file = SDL_RWFromFile(assetPath(name).c_str(), "rb");
        if (file)
            SDL_RWclose(file);
        else
            missing.push_back(name);
    }
    return missing;
}

} // namespace qt
