#include "platform/video/video_system.h"

#include "platform/core/engine.h"
#include "platform/video/video_player.h"

namespace qt {

VideoSystem::VideoSystem(Engine& engine) : engine_(engine) {
    engine_.addSystem(this);
}

VideoSystem::~VideoSystem() {
    engine_.removeSystem(this);
}

void VideoSystem::animate(float) {
    const float real = engine_.time.unscaledDeltaTime();
    for (VideoPlayer* p : VideoPlayer::live())
        if (!engine_.isTemplate(p->object()) && p->object().activeInHierarchy()) p->advance(real);
}

} // namespace qt
