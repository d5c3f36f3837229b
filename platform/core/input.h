#pragma once
// Input of the frame: keys, touches (the mouse acts as one touch when no real touch is present).

#include "platform/core/math.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace qt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0}; // pixels, origin bottom left
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false; // the mouse reads as touch 0
};

class Input {
  public:
    // Key names: "Escape", "Space", "Return", letters "A".."Z", digits, "Left", "Right", "Up", "Down";
    // the right mouse button "MouseRight"; gamepad buttons "PadA", "PadB", "PadX", "PadY",
    // "PadLeftShoulder", "PadRightShoulder", "PadUp", "PadDown" and the triggers "PadLeftTrigger",
    // "PadRightTrigger"; Shift is "Left Shift" or "Right Shift".
    bool keyDown(const std::string& key) const { return down_.count(key) > 0; }
    bool keyHeld(const std::string& key) const { return held_.count(key) > 0; }
    bool backKeyDown() const { return keyDown("Escape"); }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    // Mouse wheel notches turned this frame (positive away from the player).
    float wheel() const { return wheel_; }
    // The gamepad's right stick, each axis -1..1 (x right, y up); it holds until it moves.
    Vec2 rightStick() const { return rightStick_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // --- fed by the runner or window during input collection ---
    void beginFrame(); // key downs of the last frame end, touches that ended are dropped
    void pressKey(const std::string& key);
    void releaseKey(const std::string& key);
    // A real touch (source = finger) or the mouse; the mouse is ignored while a finger touches.
    // A touch shows one phase a frame: what comes after its beginning or end within the same
    // frame (a quick tap between two frames) is held over to the next, so every press is seen
    // as began, then ended in a later frame, at any frame rate.
    void feedTouch(int id, TouchPhase phase, Vec2 position, bool fromMouse = false);
    void setScreenSize(int w, int h) { width_ = w, height_ = h; }
    void addWheel(float notches) { wheel_ += notches; }
    void setRightStick(Vec2 axes) { rightStick_ = axes; }

  private:
    struct HeldOver {
        int key;
        TouchPhase phase;
        Vec2 position;
        bool fromMouse;
    };
    bool mustWait(int key, bool fromMouse) const;

    std::unordered_set<std::string> down_, held_, releaseNext_;
    std::vector<Touch> touches_;
    std::vector<HeldOver> heldOver_, replay_;
    bool fingerPresent_ = false;
    int width_ = 1280, height_ = 720;
    float wheel_ = 0;
    Vec2 rightStick_{0, 0};
};

// The running engine's input (Engine::current().input), for code that needs nothing else of it.
Input& gameInput();

} // namespace qt
