#pragma once
// The cross-promotion catalogue, a persistent singleton: downloads the catalogue document and its
// icon bundle from the content server, caches both in the data folder (each replaced whole, never
// half-written; a newer catalogue deletes the old bundle before fetching its own, so a failed bundle
// download leaves none), keeps the bundle loaded for the rest of the run, and builds
// the exit dialog's shelf of the maker's games that are not installed. Offline, the shelf comes
// from the cache. Creating any object of the class switches the diagnostic log off.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <memory>
#include <string>

namespace qt {

class IconBundle;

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

  private:
    bool panelShown() const;
    bool bundleAvailable() const;
    bool ensureResourcesFolder();
    void setAside(const std::string& path, const std::string& why);
    void addEntry(const std::string& title, const std::string& id, const std::string& icon);
};

} // namespace qt
