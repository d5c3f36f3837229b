/*
 * Hands a behaviour's routine calls to its engine's scheduler. They go through object(), so the
 * behaviour must already be added to an object.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/routine_scheduler.h"

namespace qt {

RoutineRun Behaviour::startRoutine(Routine routine) {
    return object().engine().routines().start(*this, std::move(routine));
}
void Behaviour::stopRoutine(RoutineRun run) {
    object().engine().routines().stop(run);
}
void Behaviour::stopAllRoutines() {
    object().engine().routines().stopAllOf(*this);
}

} // namespace qt
