/*
 * Objects are made in segment index order and each hangs on its parent segment's object, so moving
 * one segment carries those below it. Clip tracks are keyed by the same segment names the objects
 * get, which ties the two halves together.
 */
#include "scenes/world/segment_objects.h"

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace qt::world {

void addMesh(Object& object, const SharedMesh& mesh, bool lit, bool castShadows) {
    auto* r = object.add<MeshRenderer>();
    r->mesh = mesh;
    r->material.lit = lit;
    r->castShadows = castShadows;
}

std::vector<Object*> buildSegmentObjects(Engine& e, Object& parent, const SharedSegmentModel& m, int layer,
                                         bool castShadows) {
    std::vector<Object*> objects;
    const auto& segments = m.model->segments;
    for (size_t i = 0; i < segments.size(); ++i) {
        const art::Segment& s = segments[i];
        // A parent must stand earlier in the list than its children, since only objects already
        // made can be looked up; a negative parent means the top.
        Object* o = e.createObject(s.name, s.parent >= 0 ? objects[size_t(s.parent)] : &parent);
        o->layer = layer;
        o->setLocalPosition(s.pivot);
        addMesh(*o, m.meshes[i], true, castShadows);
        objects.push_back(o);
    }
    return objects;
}

std::shared_ptr<const AnimationClip> toAnimationClip(const art::SegmentModel& model,
                                                     const art::SegmentClip& clip) {
    auto out = std::make_shared<AnimationClip>();
    out->name = clip.name;
    out->length = clip.length;
    for (const art::SegmentTrack& t : clip.tracks) {
        SegmentTrack& track = out->track(model.segments[size_t(t.segment)].name);
        for (const art::SegmentKey& k : t.keys) {
            track.position.key(k.time, k.position);
            track.rotation.key(k.time, k.rotation);
        }
    }
    // A speed of 2 over 1.5 seconds ends at z = 3; a clip without speed gets no root motion keys.
    if (clip.rootSpeed > 0)
        out->rootMotion.key(0, {0, 0, 0}).key(clip.length, {0, 0, clip.rootSpeed * clip.length});
    return out;
}

} // namespace qt::world
