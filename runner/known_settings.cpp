/*
 * Holds the fixed table of configuration keys, each paired with the kind of value it takes, and
 * hands it out as a read-only view.
 */
#include "runner/known_settings.h"

namespace qt::runner {

namespace {

using Kind = Settings::Kind;

// The kind should match how the code reads the key: messagingDependencyStatus is fetched as a
// number and contentCaFile as text.
constexpr Settings::Known kKnown[] = {
    {"adStandIn", Kind::Text},
    {"adLoadLatency", Kind::Number},
    {"adVideoLength", Kind::Number},
    {"rewardedAdUnitId", Kind::Text},
    {"videoPlacementId", Kind::Text},
    {"dailyDate", Kind::Number},
    {"showFrameRate", Kind::Flag},
    {"installedPackages", Kind::TextList},
    {"feedbackEmail", Kind::Text},
    {"twitterUserId", Kind::Text},
    {"twitterProfileUrl", Kind::Text},
    {"facebookPageId", Kind::Text},
    {"facebookPageUrl", Kind::Text},
    {"deviceModel", Kind::Text},
    {"osVersion", Kind::Text},
    {"contentServer", Kind::Text},
    {"contentCaFile", Kind::Text},
    {"connectivityProbeUrl", Kind::Text},
    {"defaultPromoTitle", Kind::Text},
    {"defaultPromoPackage", Kind::Text},
    {"adAppId", Kind::Text},
    {"platform", Kind::Text},
    {"messagingDependencyStatus", Kind::Number},
};

} // namespace

// The table has static storage, so the span stays valid all run.
std::span<const Settings::Known> knownSettings() {
    return kKnown;
}

} // namespace qt::runner
