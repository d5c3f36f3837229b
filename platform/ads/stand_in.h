#pragma once
// Control of the rewarded-video stand-in. Its settings (the --config file) are read when the
// shared object is first fetched in a run:
//   "adStandIn": "ready" | "fail" | "none"   what loads answer (default "ready")
//   "adLoadLatency": seconds                  real time from a load to its answer (default 1)
//   "adVideoLength": seconds                  real time from show to reward and close (default 10)
// The runner's `ad ready|fail|none` and `ad-close` reach the functions below.

#include <string_view>

namespace qt {
class ScriptHooks;
}

namespace qt::ads {

enum class StandInMode {
    Ready, // loads answer `loaded`
    Fail,  // loads answer `failedToLoad`
    None,  // loads never answer while this mode holds
};

bool parseStandInMode(std::string_view text, StandInMode& mode);
// Holds for the rest of the run (or until changed again).
void setStandInMode(StandInMode mode);

// Closes the video that is showing now, before its end: `closed` without `rewarded`.
void closeShowingVideo();
bool isShowingVideo();

// Sets the `ad ready|fail|none` and `ad-close` handlers in an engine's runner commands.
void addScriptCommands(ScriptHooks& hooks);

} // namespace qt::ads
