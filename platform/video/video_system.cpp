/*
 * Moves the live video players under active objects forward once per frame, skipping templates and
 * using unscaled time instead of the parameter.
 */
#include "platform/video/video_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/video/video_player.h"

namespace qt {

void VideoSystem::animate(float) {
    const float real = engine_.time.unscaledDeltaTime();
    for (VideoPlayer* p : engine_.live<VideoPlayer>())
        if (!engine_.isTemplate(p->object()) && p->object().activeInHierarchy()) p->advance(real);
}

} // namespace qt
