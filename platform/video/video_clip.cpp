/*
 * Turns a file name into a clip by resolving its path.
 */
#include "platform/video/video_clip.h"

#include "platform/core/assets.h"

namespace qt {

VideoClip builtInClip(const std::string& fileName) {
    return {assetPath(fileName)};
}

} // namespace qt
