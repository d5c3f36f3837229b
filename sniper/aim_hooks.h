#pragma once
// The runner's `aim YAW PITCH` and `aim-at TAG|NAME`, answered by the scene's look controller.

#include "platform/core/handle.h"

namespace qt {

class Engine;
class FPSController;

// In the engine of `look`'s object.
void registerAimHooks(Handle<FPSController> look);
void clearAimHooks(Engine& engine);

} // namespace qt
