#pragma once
// The cross-promotion catalogue, a persistent singleton: downloads the catalogue document and its
// icon bundle from the content server, caches both in the data folder (each replaced whole, never
// half-written; a newer catalogue deletes the old bundle before fetching its own, so a failed bundle
// download leaves none), keeps the bundle loaded for the rest of the run, and builds
// the exit dialog's shelf of the maker's games that are not installed. Offline, the shelf comes
// from the cache. The bundle's archive is read and checked, and its icons decoded, off the main
// thread. Creating any object of the class switches the diagnostic log off.

#include "platform/core/background_task.h"
#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class IconBundle;
struct Texture;

class CrossPromotionAds : public Behaviour {
    QT_COMPONENT(CrossPromotionAds)
    bool isPaused = false; // the app is paused or has lost focus
    static inline Instance<CrossPromotionAds> instance;
    std::string androidJSONUrl;         // the catalogue's address on the content server
    std::string bundleURL;              // the icon bundle's address on the same server
    std::string bundlePath;             // the cached bundle file
    std::string jsonPath;               // the cached catalogue file
    Handle<Object> PrototypeButton;     // template copied once per shelf entry
    Handle<Object> PrototypeContent;    // container of the entries
    Handle<Object> PrototypeLoading;    // the shelf's loading indicator
    std::shared_ptr<IconBundle> bundle; // kept once loaded, for the rest of the run
    int JsonVersion = 0;                // version of the catalogue last parsed
    Handle<Object> PanelGameObjectRef;  // the panel the shelf lives in
    bool isAllGamesInstalled = false;   // an entry was added by the last shelf build

    void awake() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool pauseStatus) override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // The exit dialog is shown: remember its panel and prototypes and fill the shelf.
    void Show(Handle<Object> RefObj, Handle<Object> RefButton, Handle<Object> RefContent,
              Handle<Object> RefLoading);
    Routine GetJSONFile();
    Routine GetAssetBundle(int version);
    Routine SaveAssetBundle(int version);
    void ShowCrossPromoGames();
    void ShowGamesIfFilesExistAtPath();
    void DestroyAll();
    bool GameInstalled(const std::string& bundleID);
    void OnClick(const std::string& pckgName);
    void ResetVideoCrossPromotion();
    static bool InternetStatus();

    // A shelf build, or a bundle's reading or check off the main thread, is still running.
    bool busy() const { return busy_.use_count() > 1; }

  private:
    bool panelShown() const;
    bool bundleAvailable() const;
    bool ensureResourcesFolder();
    void setAside(const std::string& path, const std::string& why);
    Routine buildShelf(int build);
    bool shelfOutdated(int build) const;
    Routine decodeIcons(std::vector<std::string> icons);
    void addEntry(const std::string& title, const std::string& id, std::shared_ptr<const Texture> icon);

    int shelfBuilds_ = 0;                                       // a build stops once a later one has begun
    BackgroundTask<std::shared_ptr<IconBundle>> bundleLoading_; // the bundle file, while it is read
    std::shared_ptr<int> busy_ = std::make_shared<int>(0);      // one more reference per running routine
};

} // namespace qt
