// The rotation through the catalogue's video list: each entry examined moves "NextGameIndex" one
// further, installed games are passed over, and the list wraps to its start.
#include "base/pref_keys.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "promo/catalogue.h"
#include "promo/cross_promotion_ads.h"
#include "promo/stream_video.h"

#include <algorithm>
#include <filesystem>

namespace qt {

namespace {

struct Entry {
    std::string package, title, url;
};

Entry entryAt(const JsonValue& doc, std::size_t index) {
    return {catalogue::name(doc, catalogue::kVideoPackageName, index),
            catalogue::name(doc, catalogue::kVideoTitle, index),
            catalogue::name(doc, catalogue::kVideoUrl, index)};
}

void stepRotation() {
    Prefs& prefs = gamePrefs();
    prefs.set(keys::kNextGameIndex, prefs.get(keys::kNextGameIndex) + 1);
}

// The first entry from `from` on whose game is not installed; every entry examined steps the
// rotation. nullopt when the list ran out.
template <class Installed>
std::optional<Entry> firstNotInstalled(const JsonValue& doc, int from, int count, Installed installed) {
    for (int index = from; index < count; ++index) {
        Entry e = entryAt(doc, std::size_t(index));
        stepRotation();
        if (!installed(e.package)) return e;
    }
    return std::nullopt;
}

// The cached catalogue; nullopt (logged) when it cannot be read.
std::optional<JsonValue> cachedCatalogue(const CrossPromotionAds& ads) {
    std::string error;
    auto doc = catalogue::readFile(ads.jsonPath, error);
    if (!doc) gameLog().error("promo video: cached catalogue unusable: " + error);
    return doc;
}

} // namespace

void StreamVideo::RequestCrossPromotionVideo() {
    // 1.-3. offline, or no cached catalogue: the built-in game; no catalogue component: no choice
    if (!InternetStatus()) {
        ShowDefault();
        return;
    }
    const CrossPromotionAds* ads = CrossPromotionAds::instance.get();
    if (!ads) return;
    std::error_code ec;
    if (ads->jsonPath.empty() || !std::filesystem::is_regular_file(ads->jsonPath, ec)) {
        ShowDefault();
        return;
    }
    const auto doc = cachedCatalogue(*ads);
    if (!doc) {
        ShowDefault();
        return;
    }
    // 4.-5. from the stored position on
    Prefs& prefs = gamePrefs();
    const int count = int(std::min(doc->member(catalogue::kVideoUrl).count(), catalogue::kMaxVideos));
    // A position below 0 (stepped back from 0) starts at the first entry too.
    const int stored = prefs.get(keys::kNextGameIndex);
    if (stored >= count || stored < 0) prefs.set(keys::kNextGameIndex, 0);
    const auto installed = [this](const std::string& id) { return GameInstalled(id); };
    const int from = prefs.get(keys::kNextGameIndex);
    if (const auto e = firstNotInstalled(*doc, from, count, installed))
        present(e->title, e->package, e->url);
    else if (from < count)
        ShowFirstGameFromJson(); // passed the last entry: from the start
}

void StreamVideo::ShowFirstGameFromJson() {
    const CrossPromotionAds* ads = CrossPromotionAds::instance.get();
    const auto doc = ads ? cachedCatalogue(*ads) : std::nullopt;
    if (!doc) return;
    const int count = int(std::min(doc->member(catalogue::kVideoUrl).count(), catalogue::kMaxVideos));
    gamePrefs().set(keys::kNextGameIndex, 0);
    const auto installed = [this](const std::string& id) { return GameInstalled(id); };
    if (const auto e = firstNotInstalled(*doc, 0, count, installed)) {
        present(e->title, e->package, e->url);
    } else if (count > 0) {
        // Every game of the list is installed: the first one all the same.
        gamePrefs().set(keys::kNextGameIndex, 1);
        const Entry first = entryAt(*doc, 0);
        present(first.title, first.package, first.url);
    }
}

} // namespace qt
