/*
 * Turns a start request into one log line in the current engine; nothing is launched.
 */
#include "platform/android/intent.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace qt::android {

void startActivity(const Intent& intent) {
    Engine::current().log.info("android: start activity " + intent.action + " " + intent.package);
}

} // namespace qt::android
