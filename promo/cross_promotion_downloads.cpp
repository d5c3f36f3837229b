// The catalogue component's three download routines. Each waits frame by frame for its request;
// failures are logged with the request's error text and never retried here (the next show tries
// again). Cached files are replaced whole, never half-written. A failed or refused catalogue leaves the
// cache as it was; a newer one deletes the old bundle first, so a failed bundle download leaves none.
#include "base/pref_keys.h"
#include "platform/bundle/icon_bundle.h"
#include "platform/core/atomic_file.h"
#include "platform/core/background_task.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/net/web_request.h"
#include "promo/catalogue.h"
#include "promo/cross_promotion_ads.h"

#include <filesystem>

namespace qt {

namespace {

constexpr net::Limits kCatalogueLimits{.maxBytes = catalogue::kLimits.maxBytes, .timeoutSeconds = 30};
constexpr net::Limits kBundleLimits{.maxBytes = IconBundleLimits{}.maxArchiveBytes, .timeoutSeconds = 120};

void logLine(const std::string& line) {
    gameLog().info(line);
}

} // namespace

Routine CrossPromotionAds::GetJSONFile() {
    // 1. fetch and wait
    const net::Request request = net::get(androidJSONUrl, kCatalogueLimits);
    co_await net::completion(request);
    // 2. a failed download leaves the shelf to the cache
    if (request->failed()) {
        logLine(request->error());
        ShowGamesIfFilesExistAtPath();
        co_return;
    }
    // 3. the cache folder
    if (!ensureResourcesFolder()) co_return;
    // 4. a document whose version cannot be read is never written
    std::string error;
    const auto doc = catalogue::parse(request->body(), error);
    const auto version = doc ? catalogue::version(*doc) : std::nullopt;
    if (!version) {
        gameLog().error("cross-promotion: catalogue refused: " + (doc ? "its Version is no integer" : error));
        co_return;
    }
    JsonVersion = *version;
    // 5. the catalogue file, replaced whole
    if (!writeFileAtomically(jsonPath, request->body(), error)) {
        logLine("IOException while Json Write: " + error);
        co_return;
    }
    // 6. a newer version restarts the video rotation and needs its own bundle
    if (gamePrefs().get(keys::kJsonVersionOnDevice) < JsonVersion) {
        ResetVideoCrossPromotion();
        std::error_code ec;
        std::filesystem::remove(bundlePath, ec);
        if (ec) {
            logLine("IOException while Json Write: " + ec.message());
            co_return;
        }
        startRoutine(GetAssetBundle(JsonVersion));
    } else if (bundleAvailable()) {
        // 7.
        ShowCrossPromoGames();
    }
}

// The first bundle of a run is kept; a later download in the same run changes nothing.
Routine CrossPromotionAds::GetAssetBundle(int version) {
    const net::Request request = net::get(bundleURL, kBundleLimits);
    co_await net::completion(request);
    if (request->failed()) {
        logLine(request->error());
        ShowGamesIfFilesExistAtPath();
        co_return;
    }
    if (bundle) co_return;
    const auto busy = busy_;
    const auto reading = inBackground(
        [bytes = request->body(), &log = gameLog()] { return IconBundle::fromBytes(bytes, log); });
    co_await finished(reading);
    if (bundle) co_return; // loaded from its file meanwhile
    bundle = reading.get();
    if (bundle && panelShown()) ShowCrossPromoGames();
    startRoutine(SaveAssetBundle(version));
}

// The bundle is fetched a second time, as bytes for the cache. Only bytes that load as a bundle
// are cached and only then is the version stored, so a broken download is fetched again next run.
Routine CrossPromotionAds::SaveAssetBundle(int version) {
    const net::Request request = net::get(bundleURL, kBundleLimits);
    co_await net::completion(request);
    if (request->failed()) {
        logLine(request->error());
        co_return;
    }
    if (!ensureResourcesFolder()) co_return;
    const auto busy = busy_;
    const auto checking = inBackground(
        [bytes = request->body(), &log = gameLog()] { return IconBundle::fromBytes(bytes, log) != nullptr; });
    co_await finished(checking);
    if (!checking.get()) {
        gameLog().error("cross-promotion: downloaded icon bundle refused; the cache keeps what it had");
        co_return;
    }
    std::string error;
    if (!writeFileAtomically(bundlePath, request->body(), error)) {
        logLine("IOException while AssetBundle Write: " + error);
        co_return;
    }
    gamePrefs().set(keys::kJsonVersionOnDevice, version);
}

} // namespace qt
