#pragma once
// Ray casts against the current engine's physics world. Layer 2 never takes ray hits; objects
// moved or created this frame are seen at once. Without a physics world every cast misses.

#include "platform/core/math.h"

#include <cstdint>
#include <span>
#include <type_traits>

namespace qt {

class Collider;
class Object;
class RigidBody;

namespace physics {

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

Vec3 gravity(); // (0, -9.81, 0)

// Pairs of objects whose boxes touch in the broad phase after the last step: each costs a
// narrow-phase test every step.
int broadPhasePairs();

struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;   // the collider's body, if it has one
    Object* transform = nullptr; // the collider's object
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0}; // facing back along the ray
    float distance = 0;   // from the ray's origin to the point
};

// The nearest hit within maxDistance along `direction` (need not be unit length).
bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
             std::uint32_t layerMask = kAllLayers);

// Every collider the ray crosses (one hit each, its nearest point), nearest first, written to
// `hits`; returns how many. When more are crossed than `hits` holds, the nearest ones are kept.
int raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::span<RaycastHit> hits,
               std::uint32_t layerMask = kAllLayers);

// Which colliders a query cares about: a cheap reference to a callable bool(const Collider&).
class ColliderFilter {
  public:
    using Function = bool (*)(const Collider&);
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ColliderFilter>) ColliderFilter(const F& accept) {
        if constexpr (std::is_convertible_v<const F&, Function>) {
            function_ = accept;
        } else {
            target_ = &accept;
            call_ = [](const void* t, const Collider& c) { return (*static_cast<const F*>(t))(c); };
        }
    }
    bool operator()(const Collider& c) const { return function_ ? function_(c) : call_(target_, c); }

  private:
    Function function_ = nullptr;
    const void* target_ = nullptr;
    bool (*call_)(const void*, const Collider&) = nullptr;
};

// A trail of short rays, as a predicted flight path is tested step by step: ray i starts at
// points[i] and runs `rayLength` toward points[i + 1]. Finds the first ray that hits a collider
// `accept` takes and writes that ray's accepted hits (nearest first). The answer equals casting
// raycastAll along every ray in turn and keeping the accepted hits; stretches whose box holds no
// accepted collider are skipped without casting.
struct TrailHit {
    int ray = -1; // index of the first ray with accepted hits, -1 when none
    int count = 0;
};
TrailHit raycastTrail(std::span<const Vec3> points, float rayLength, ColliderFilter accept,
                      std::span<RaycastHit> hits, std::uint32_t layerMask = kAllLayers);

} // namespace physics
} // namespace qt
