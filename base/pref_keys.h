#pragma once
// Every preference key the game stores (text key -> 32-bit int; a missing key reads 0).

#include "platform/core/app_info.h"

namespace qt::keys {

inline constexpr const char* kSound = "SC";              // 1 on, 0 off
inline constexpr const char* kHunt = "HuntKey";          // mode flag
inline constexpr const char* kSurvive = "SurviveKey";    // mode flag
inline constexpr const char* kBestHunt = "HH";           // best Hunt score
inline constexpr const char* kBestSurvive = "HS";        // best Survive time, whole seconds
inline constexpr const char* kHelpShown = "HL";          // help window already shown once
inline constexpr const char* kReviveGame = "ReviveGame"; // the player asked to continue
inline constexpr const char* kOldHzap = "OldHzap";       // written by home on game over, read by nothing
inline constexpr const char* kNextGameIndex = "NextGameIndex"; // cross-promotion video rotation
inline constexpr const char* kJsonVersionOnDevice =
    "JsonVersionOnDevice"; // catalogue version of the cached bundle
inline constexpr const char* kRateUsRingsSet =
    "RateUsRingsSet"; // written by rate and feedback, read by nothing
// Best results: when two copies of the game save at once, the higher stored value stays.
inline constexpr const char* kBestResults[] = {kBestHunt, kBestSurvive};
// YYYYMMDD of the daily run the menu chose; the Survive scene takes it (and removes it) as it starts.
inline constexpr const char* kDailyRun = "DailyRun";
// The daily run's own best, kept apart from the Survive best: whole seconds, and the day it was made on.
inline constexpr const char* kDailyBest = "DailyBest";
inline constexpr const char* kDailyBestDay = "DailyBestDay";
// 1 once the repeating local notification is scheduled; the key is the app's own package id.
inline constexpr const char* kNotificationScheduled = app::kPackageName;

} // namespace qt::keys
