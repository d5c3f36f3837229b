#pragma once
// The bot's finger on the touch screen: it drags on the look area, taps controls and holds the
// zoom knob, one thing at a time, through the same input the window and scenario scripts feed.
// Positions are pixels from the bottom left. After a finger comes up the screen stays untouched
// for a frame: the look controller stops turning the view once it sees two touches at once and
// only takes drags again after a frame without any.

#include "platform/core/math.h"

namespace qt {
class Input;
}

namespace qt::runner::autoplay {

class Hand {
  public:
    explicit Hand(Input& input) : input_(input) {}

    // Step 1 of every frame, before any other call: ends the tap of the last frame.
    void beginFrame();
    // Free for a new gesture this frame (nothing down, nothing coming up).
    bool idle() const { return gesture_ == Gesture::None; }
    bool looking() const { return gesture_ == Gesture::Look; }
    bool holdingKnob() const { return gesture_ == Gesture::Knob; }

    // A drag the look controller reads as `delta` pixels this frame (x right, y up). The finger
    // comes down at `rest` when it is up, and is put down there again before it would leave the
    // screen.
    void look(Vec2 delta, Vec2 rest);
    // A tap: down now, up in the next frame. Made while looking, it is the other thumb's: the
    // look finger stays still meanwhile and comes up with it.
    void tap(Vec2 at);
    // Presses the knob at `at`, then moves the held finger by `dy` pixels a frame.
    void holdKnob(Vec2 at);
    void moveKnob(float dy);
    // Lifts whatever is down (a look ends where the look controller reads no more turn).
    void lift();

  private:
    enum class Gesture { None, Look, Tap, Knob, Lifting, Clear };
    bool onScreen(Vec2 p) const;
    bool press(Vec2 at, Gesture gesture);

    Input& input_;
    Gesture gesture_ = Gesture::None;
    int finger_ = 0; // the id of the touch down now; every gesture takes a fresh one
    int turn_ = 0;
    int lookFinger_ = -1; // the look finger, held while the other thumb taps
    Vec2 at_{0, 0};
    // Where the look controller's lagging drag position stands: it closes half the gap to the
    // finger every frame, and reads the rest of the gap as the frame's drag.
    Vec2 lagging_{0, 0};
};

} // namespace qt::runner::autoplay
