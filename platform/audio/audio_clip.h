#pragma once
// A sound as the game holds it: immutable mono PCM shared by every source that plays it.

#include "platform/core/mesh_data.h"

#include <memory>

namespace qt {

using AudioClip = std::shared_ptr<const PcmClip>;

} // namespace qt
