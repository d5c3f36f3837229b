#pragma once
// Between the stand-in's state and its overlay behaviour.

#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_video.h"
#include "platform/ads/stand_in.h"

namespace qt::ads {

// One engine's stand-in SDK: what it was told and where its rewarded video stands. Kept by the
// engine's overlay behaviour, so two engines in one process never share it.
struct StandInState {
    enum class Video { Idle, Loading, Loaded, Showing };
    StandInMode mode = StandInMode::Ready;
    Video video = Video::Idle;
    double due = 0; // real time at which the load answers or the video ends
    SdkRecord record;
    RewardedVideo rewarded;
};

// Answers a load or ends a video whose time has come.
void tickStandIn();
float videoSecondsLeft();

} // namespace qt::ads
