#pragma once
// Between the stand-in's state and its overlay behaviour.

namespace qt::ads {

// Answers a load or ends a video whose time has come.
void tickStandIn();
float videoSecondsLeft();

} // namespace qt::ads
