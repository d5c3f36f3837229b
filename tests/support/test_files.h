#pragma once
// Files tests serve and cache: PNG images, zip archives of named entries, catalogue documents.

#include <string>
#include <utility>
#include <vector>

namespace qt::testing {

// A w x h PNG filled with one colour.
std::string pngImage(int width, int height, unsigned rgba = 0xff8040ffu);

// A PNG whose header claims w x h pixels (the pixel data is not there).
std::string pngHeaderClaiming(int width, int height);

// A zip archive of (entry name, bytes), compressed.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace qt::testing
