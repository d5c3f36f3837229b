#pragma once
// A video clip that ships with the game: a file in the game's assets folder.

#include <string>

namespace qt {

struct VideoClip {
    std::string path; // empty: no clip
};

// The clip named `fileName` in the assets folder.
VideoClip builtInClip(const std::string& fileName);

} // namespace qt
