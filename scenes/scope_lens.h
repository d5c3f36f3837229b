#pragma once
// The scope's lens on the HUD (see scope_lens.cpp).

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/texture.h"
#include "platform/core/ui.h"

#include <memory>
#include <vector>

namespace qt {
class Engine;
class RangeFinder;
} // namespace qt

namespace qt::scene {

// Lays the lens out every frame it shows: a round glass as large as the screen's height allows
// without reaching under the HUD's panels, black all round it on any aspect ratio, the range
// readout low in the glass and the holdover marks where each range's drop falls at the view's
// field of view now.
class ScopeLensLayout : public Behaviour {
    QT_COMPONENT(ScopeLensLayout)
    struct Holdover {
        float range = 0;            // metres
        float degrees = 0;          // the bullet's drop below the line of sight at that range
        Handle<Object> mark, label; // a dot on the vertical line and its range beside it
    };
    Handle<Object> glass;              // the square with the round lens and the reticle
    std::vector<Handle<Object>> masks; // left, right, bottom, top
    std::vector<Handle<Object>> avoid; // widgets the lens keeps clear of
    Handle<Camera> view;               // the view the lens shows
    Handle<RangeFinder> finder;        // its range is shown in `readout`
    Handle<Text> readout;
    std::vector<Holdover> holdovers; // nearest first
    float lensRadius = 0;            // pixels, the clear glass

    void lateUpdate() override;
    void inspect(Inspector& in) override;

  private:
    float fitRadius(const UiSystem& ui, int w, int h) const;
    void placeMasks(float side, float unitsWide, float unitsHigh);
    void placeHoldovers(float pixelsPerUnit, int h);
};

// The lens, hidden, under everything else of `canvas`; `muzzleVelocity` and the physics step
// give the holdover marks' drops.
Object* buildScopeLens(Engine& e, Object& canvas, std::shared_ptr<const Texture> lensTexture, Camera& view,
                       RangeFinder& finder, float muzzleVelocity);

} // namespace qt::scene
