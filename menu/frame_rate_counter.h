#pragma once
// A frame-rate counter on a text: frames per second averaged over each half second of real
// time, and the longest frame of that half second. It survives scene loads, so the figures run
// on across them; the scenes build it only when the "showFrameRate" setting (or --stats in the
// window) asks for it.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

namespace qt {

class Text;

class FrameRateCounter : public Behaviour {
    QT_COMPONENT(FrameRateCounter)
    static inline Instance<FrameRateCounter> instance;
    Handle<Text> label;        // shows the figures
    float interval = 0.5f;     // real seconds each figure spans
    float framesPerSecond = 0; // over the last whole interval
    float worstFrameMs = 0;    // the longest frame of the last whole interval, milliseconds

    void awake() override;
    void update() override;
    void inspect(Inspector& in) override;

  private:
    int frames_ = 0;
    double elapsed_ = 0; // real seconds
    float worst_ = 0;    // real seconds
};

} // namespace qt
