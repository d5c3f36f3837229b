/*
 * Ends the run by logging a line and then telling the current engine to quit, through one
 * process-wide object.
 */
#include "platform/android/quit_helper.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace qt::android {

QuitHelper& QuitHelper::Instance() {
    static QuitHelper plugin;
    return plugin;
}

void QuitHelper::AN_Exit() {
    Engine& engine = Engine::current();
    engine.log.info("android: AN_Exit finishes the activity");
    engine.quit();
}

} // namespace qt::android
