#pragma once
// The advertising SDK's start: initialised once per app run with the app id, before the rewarded
// video's requests. The stand-in records what it was given, for dumps and tests.

#include <string>
#include <vector>

namespace qt::ads {

void initialize(const std::string& appId);

// What the SDK has been told in this run.
struct SdkRecord {
    std::string appId;
    int initialisations = 0;
    std::string lastAdUnitId;                // of the last rewarded-video load
    std::vector<std::string> lastPlacements; // the mediated network's placement list of that load
};
const SdkRecord& sdkRecord();

} // namespace qt::ads
