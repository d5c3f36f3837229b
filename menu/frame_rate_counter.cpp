/*
 * Gathers frames and real time until `interval` has passed, then publishes the average rate and
 * the longest frame and starts afresh. The object is kept across scene loads only if it claims the
 * shared instance.
 */
#include "menu/frame_rate_counter.h"

#include "base/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/ui.h"

#include <algorithm>
#include <cstdio>

namespace qt {

void FrameRateCounter::awake() {
    if (claimIfNoLiveInstance(this)) engine().dontDestroyOnLoad(&object());
}

// Real time, so slow motion and the pause do not change the figures.
void FrameRateCounter::update() {
    const float frame = engine().time.unscaledDeltaTime();
    ++frames_;
    elapsed_ += frame;
    worst_ = std::max(worst_, frame);
    // The second test prevents a division by zero when `interval` is 0. With 0.5, 30 frames in 0.5
    // s give 60 fps.
    if (elapsed_ < interval || elapsed_ <= 0) return;
    framesPerSecond = float(frames_ / elapsed_);
    worstFrameMs = worst_ * 1000;
    frames_ = 0;
    elapsed_ = 0;
    worst_ = 0;
    if (Text* text = label.get()) {
        char line[64];
        std::snprintf(line, sizeof(line), "%.0f fps  worst %.1f ms", double(framesPerSecond),
                      double(worstFrameMs));
        text->text = line;
    }
}

void FrameRateCounter::inspect(Inspector& in) {
    in.field("label", label);
    in.field("interval", interval);
    in.field("framesPerSecond", framesPerSecond);
    in.field("worstFrameMs", worstFrameMs);
}

} // namespace qt
