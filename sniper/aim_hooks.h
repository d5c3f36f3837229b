#pragma once
// The runner's `aim YAW PITCH` and `aim-at TAG|NAME`, answered by the scene's look controller.

#include "platform/core/handle.h"

namespace qt {

class FPSController;

void registerAimHooks(Handle<FPSController> look);
void clearAimHooks();

} // namespace qt
