#pragma once
// Turns a generated segment model into scene objects (one per segment, each drawing its mesh)
// and its clips into the animation system's clips.

#include "platform/animation/animation_clip.h"
#include "platform/core/object.h"
#include "scenes/world/world_art.h"

#include <memory>
#include <vector>

namespace qt::world {

// Creates the segments under `parent` (layer `layer`); returns them by segment index.
std::vector<Object*> buildSegmentObjects(Engine& engine, Object& parent, const SharedSegmentModel& model,
                                         int layer, bool castShadows = true);

// The clip keyed by segment name, with the clip's forward speed as root motion.
std::shared_ptr<const AnimationClip> toAnimationClip(const art::SegmentModel& model,
                                                     const art::SegmentClip& clip);

// Draws `mesh` on `object`.
void addMesh(Object& object, const SharedMesh& mesh, bool lit = true, bool castShadows = true);

} // namespace qt::world
