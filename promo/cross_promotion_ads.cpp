/*
 * Decides at each showing of the exit dialog whether the promotion shelf can be built from the
 * cache or needs a download first. The cache paths and server addresses set in awake steer
 * everything later, and an empty path counts as a missing file. Show stores the dialog's objects,
 * then picks a route by connection, cached catalogue and available bundle. The download and shelf
 * routines share these members and come back through ShowGamesIfFilesExistAtPath,
 * ShowCrossPromoGames and setAside.
 */
#include "promo/cross_promotion_ads.h"

#include "base/pref_keys.h"
#include "base/singleton.h"
#include "platform/bundle/icon_bundle.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "platform/core/reachability.h"
#include "platform/net/content_server.h"
#include "promo/catalogue.h"
#include "promo/promoted_game.h"

#include <filesystem>

namespace qt {

namespace {

constexpr const char* kCataloguePath = "/games/android/crosspromotion/newcrosspromotion/gamespromotion.JSON";
constexpr const char* kBundlePath =
    "/games/android/crosspromotion/newcrosspromotion/crosspromotionbundle.bundlepak";

bool fileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

// 1. the cached files' paths  2. the first live object survives scene loads, a later one stays
// out but is not destroyed  3. in every case the diagnostic log goes off for the whole app.
void CrossPromotionAds::awake() {
    // Without a data folder (an unwritable one) nothing is cached: the paths stay empty.
    const std::string& data = engine().dataDir();
    if (!data.empty()) {
        jsonPath = data + "/Resources/crosspromotion.json";
        bundlePath = data + "/Resources/crosspromotionbundle.bundlepak";
    }
    // Without a content server both addresses keep the values they had.
    if (const auto server = net::contentServer(engine().settings, engine().log)) {
        androidJSONUrl = *server + kCataloguePath;
        bundleURL = *server + kBundlePath;
    }
    if (claimIfNoLiveInstance(this)) engine().dontDestroyOnLoad(&object());
    engine().log.setEnabled(false);
}

// The later of the two notifications wins.
void CrossPromotionAds::onApplicationFocus(bool hasFocus) {
    isPaused = !hasFocus;
}
void CrossPromotionAds::onApplicationPause(bool pauseStatus) {
    isPaused = pauseStatus;
}

bool CrossPromotionAds::InternetStatus() {
    return internetReachability() != Reachability::NotReachable;
}

bool CrossPromotionAds::panelShown() const {
    return PanelGameObjectRef && PanelGameObjectRef->activeInHierarchy();
}

bool CrossPromotionAds::bundleAvailable() const {
    // A bundle in memory is enough: GetJSONFile may have deleted the file for a newer catalogue
    // while the loaded one stays in use.
    return bundle || fileExists(bundlePath);
}

// With a cached catalogue the catalogue is not downloaded again here; only its missing bundle is.
void CrossPromotionAds::Show(Handle<Object> RefObj, Handle<Object> RefButton, Handle<Object> RefContent,
                             Handle<Object> RefLoading) {
    // Stored before any branch, because a download that ends frames later still reads these
    // handles to find the panel and fill it.
    PanelGameObjectRef = RefObj;
    PrototypeButton = RefButton;
    PrototypeContent = RefContent;
    PrototypeLoading = RefLoading;
    // buildShelf sets this when it adds an entry and skips its second pass if it is set. A value
    // left from an earlier showing would suppress that pass even when the first one added nothing.
    isAllGamesInstalled = false;
    if (!InternetStatus()) {
        ShowGamesIfFilesExistAtPath();
        return;
    }
    if (!fileExists(jsonPath)) {
        startRoutine(GetJSONFile());
        return;
    }
    if (bundleAvailable()) {
        ShowCrossPromoGames();
        return;
    }
    std::string error;
    const auto doc = catalogue::readFile(jsonPath, error);
    // An empty version has two causes, an unreadable document or a bad Version member; doc tells
    // them apart for the log line below.
    const auto version = doc ? catalogue::version(*doc) : std::nullopt;
    if (!version) {
        setAside(jsonPath, doc ? "its Version is no integer" : error);
        return;
    }
    JsonVersion = *version;
    // Reached only with a readable catalogue and no bundle in memory or on disk. The version
    // travels on to SaveAssetBundle, which stores it once the bundle file is written.
    startRoutine(GetAssetBundle(JsonVersion));
}

void CrossPromotionAds::ShowGamesIfFilesExistAtPath() {
    // A failed download can call this after the dialog has closed, so the panel is checked again.
    if (!panelShown()) return;
    // With no catalogue the loading indicator is all there is to show; with a catalogue but no
    // bundle the panel is left as it is.
    if (!fileExists(jsonPath)) {
        if (PrototypeLoading) PrototypeLoading->setActive(true);
        return;
    }
    if (bundleAvailable()) ShowCrossPromoGames();
}

bool CrossPromotionAds::ensureResourcesFolder() {
    // awake sets both cache paths together, so testing one covers the bundle's path too.
    if (jsonPath.empty()) {
        engine().log.error("cross-promotion: no data folder; nothing is cached");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(jsonPath).parent_path(), ec);
    if (ec) engine().log.error("cross-promotion: cannot create " + jsonPath + "'s folder: " + ec.message());
    // The result comes from ec, since create_directories also returns false for a folder that
    // already exists.
    return !ec;
}

// A damaged cached file is kept aside for inspection, so the next show downloads a fresh one.
void CrossPromotionAds::setAside(const std::string& path, const std::string& why) {
    std::error_code ec;
    // A successful rename replaces an earlier .corrupt file, so one damaged copy per path is kept.
    std::filesystem::rename(path, path + ".corrupt", ec);
    engine().log.error("cross-promotion: cached " + path + " is unusable (" + why + "); kept as " + path +
                       ".corrupt");
}

void CrossPromotionAds::DestroyAll() {
    // Entries are found by tag, as no list of them is kept; another object carrying this tag would
    // be destroyed too.
    for (Object* o : engine().findWithTag("prototype"))
        engine().destroy(o);
}

bool CrossPromotionAds::GameInstalled(const std::string& bundleID) {
    return isGameInstalled(bundleID);
}

void CrossPromotionAds::OnClick(const std::string& pckgName) {
    openStorePage(pckgName);
}

void CrossPromotionAds::ResetVideoCrossPromotion() {
    // GetJSONFile also calls this when the catalogue's version is above the stored one, so the
    // rotation starts again at the first video.
    engine().prefs.set(keys::kNextGameIndex, 0);
}

void CrossPromotionAds::inspect(Inspector& in) {
    in.field("isPaused", isPaused);
    in.field("androidJSONUrl", androidJSONUrl);
    in.field("bundleURL", bundleURL);
    in.field("bundlePath", bundlePath);
    in.field("jsonPath", jsonPath);
    in.field("PrototypeButton", PrototypeButton);
    in.field("PrototypeContent", PrototypeContent);
    in.field("PrototypeLoading", PrototypeLoading);
    // The inspector gets a local flag, so it shows whether a bundle is loaded without touching the
    // pointer.
    bool bundleLoaded = bundle != nullptr;
    in.field("bundle", bundleLoaded);
    in.field("JsonVersion", JsonVersion);
    in.field("PanelGameObjectRef", PanelGameObjectRef);
    in.field("isAllGamesInstalled", isAllGamesInstalled);
}

std::span<const Operation> CrossPromotionAds::operations() const {
    // Static, because the returned span only points at the array and outlives this call.
    static constexpr Operation kOperations[] = {
        operation<&CrossPromotionAds::ShowCrossPromoGames>("ShowCrossPromoGames"),
        operation<&CrossPromotionAds::ShowGamesIfFilesExistAtPath>("ShowGamesIfFilesExistAtPath"),
        operation<&CrossPromotionAds::DestroyAll>("DestroyAll"),
        operation<&CrossPromotionAds::ResetVideoCrossPromotion>("ResetVideoCrossPromotion"),
    };
    return kOperations;
}

} // namespace qt
