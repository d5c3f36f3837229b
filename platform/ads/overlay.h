#pragma once
// The stand-in's full-screen video: a persistent canvas drawn over the game while a video
// shows, with a countdown and a close button. Its behaviour also answers pending loads,
// so the stand-in's events arrive during the frame's update, on the main thread.

#include "platform/ads/stand_in_state.h"
#include "platform/core/behaviour.h"
#include "platform/core/live_list.h"
#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace qt::ads {

class AdStandIn : public Behaviour, public LiveList<AdStandIn> {
    QT_COMPONENT(AdStandIn)
    Handle<Object> overlay;
    Handle<Text> countdown;
    StandInState sdk; // this engine's stand-in SDK

    void update() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;
    // Shows or hides the overlay to match the stand-in's state now.
    void refresh();
    // The close button: ends the showing video before its end (no reward).
    void close();

  private:
    int shownSeconds_ = -1;
};

// Creates the persistent overlay object in `engine`.
Object* buildOverlay(Engine& engine);

} // namespace qt::ads
