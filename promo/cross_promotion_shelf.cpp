// The shelf of the exit dialog: one entry per promoted game that is not installed and has an icon
// in the bundle, built anew from the cached catalogue each time the dialog is shown. At most
// kMaxShelfEntries, in catalogue order. The bundle file is read and its icons decoded off the main
// thread, so the dialog's frames go on while they load; the entries follow a few frames later.
#include "platform/android/package_name.h"
#include "platform/bundle/icon_bundle.h"
#include "platform/core/app_info.h"
#include "platform/core/background_task.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ui.h"
#include "promo/catalogue.h"
#include "promo/cross_promotion_ads.h"
#include "promo/store_link.h"

#include <filesystem>

namespace qt {

namespace {

struct ShelfEntry {
    std::size_t index; // in the catalogue
    std::string id, icon;
};

// The games of one pass whose icon the bundle holds, at most a shelf's worth: in the first pass
// those not installed, in the second every one but this game. A package id that is not an Android
// package name could open no store page: left out, logged.
template <class Installed>
std::vector<ShelfEntry> shelfCandidates(const JsonValue& doc, bool firstPass, const IconBundle* bundle,
                                        Installed installed) {
    std::vector<ShelfEntry> out;
    const std::size_t n = doc.member(catalogue::kPackagesUrl).count();
    for (std::size_t i = 0; i < n && out.size() < catalogue::kMaxShelfEntries; ++i) {
        std::string id = catalogue::name(doc, catalogue::kPackagesUrl, i);
        if (!android::isPackageName(id)) {
            if (firstPass) engine().log.info("cross-promotion: \"" + id + "\" left out: not a package name");
            continue;
        }
        if (firstPass ? installed(id) : id == app::kPackageName) continue;
        std::string icon = catalogue::iconOf(id);
        if (!bundle || !bundle->contains(icon)) continue;
        out.push_back({i, std::move(id), std::move(icon)});
    }
    return out;
}

} // namespace

void CrossPromotionAds::ShowCrossPromoGames() {
    // 1.-3. only into a shown panel; the entries of an earlier build go
    if (!panelShown()) return;
    if (PrototypeLoading) PrototypeLoading->setActive(false);
    DestroyAll();
    std::error_code ec;
    if (jsonPath.empty() || !std::filesystem::is_regular_file(jsonPath, ec)) {
        engine().log.info("Show Game Error AsssetBundle Not Exist: " + jsonPath);
        return;
    }
    startRoutine(buildShelf(++shelfBuilds_));
}

bool CrossPromotionAds::shelfOutdated(int build) const {
    return build != shelfBuilds_ || !panelShown();
}

Routine CrossPromotionAds::buildShelf(int build) {
    const auto busy = busy_; // counts this routine as long as it runs, however it ends
    // 5. the bundle is loaded from its file once per run, off the main thread
    if (!bundle && std::filesystem::exists(bundlePath)) {
        if (!bundleLoading_.valid())
            bundleLoading_ = inBackground(
                [path = bundlePath, &log = engine().log] { return IconBundle::fromFile(path, log); });
        const BackgroundTask<std::shared_ptr<IconBundle>> loading = bundleLoading_;
        co_await finished(loading);
        if (bundleLoading_.valid()) { // the first build to see it done takes it
            bundleLoading_ = {};
            if (!bundle) bundle = loading.get();
            if (!bundle) setAside(bundlePath, "not an icon bundle");
        }
    }
    if (shelfOutdated(build)) co_return;
    // 6. the catalogue is read anew on every build
    std::string error;
    const auto doc = catalogue::readFile(jsonPath, error);
    if (!doc) {
        setAside(jsonPath, error);
        co_return;
    }
    const std::size_t n = doc->member(catalogue::kPackagesUrl).count();
    engine().log.info("games count:  " + std::to_string(n));
    // 7. first pass: games not installed; 8.-9. nothing added: every listed game but this one
    for (const bool firstPass : {true, false}) {
        if (!firstPass) engine().log.info("games count:  " + std::to_string(n));
        const std::vector<ShelfEntry> entries = shelfCandidates(
            *doc, firstPass, bundle.get(), [this](const std::string& id) { return GameInstalled(id); });
        std::vector<std::string> icons;
        for (const ShelfEntry& e : entries)
            icons.push_back(e.icon);
        co_await decodeIcons(std::move(icons));
        if (shelfOutdated(build)) co_return;
        for (const ShelfEntry& e : entries) {
            // An icon that cannot be decoded leaves its game out, as a missing one does.
            const auto sprite = bundle->loadSprite(e.icon);
            if (!sprite) continue;
            isAllGamesInstalled = true;
            addEntry(catalogue::name(*doc, catalogue::kPackagesName, e.index), e.id, sprite);
        }
        if (isAllGamesInstalled) co_return;
    }
}

// Each icon is decoded once per run; the bundle keeps them.
Routine CrossPromotionAds::decodeIcons(std::vector<std::string> icons) {
    if (icons.empty()) co_return;
    const auto decoding = inBackground([shared = bundle, icons = std::move(icons)] {
        for (const std::string& icon : icons)
            shared->loadSprite(icon);
        return true;
    });
    co_await finished(decoding);
}

// A copy of the prototype with the game's icon and name, after the earlier entries in the
// container, whose layout places it; its tap opens the game's store page.
void CrossPromotionAds::addEntry(const std::string& title, const std::string& id,
                                 std::shared_ptr<const Texture> icon) {
    Object* entry = engine().instantiate(*PrototypeButton);
    entry->setActive(true);
    if (Object* face = entry->child(0); face && face->get<Image>())
        face->get<Image>()->sprite = std::move(icon);
    if (Object* label = entry->child(1); label && label->get<Text>()) label->get<Text>()->text = title;
    entry->setParent(PrototypeContent.get(), /*keepWorldPose=*/true);
    entry->setLocalScale({1, 1, 1});
    auto* link = entry->add<StoreLink>();
    link->pckgName = id;
    if (auto* button = entry->get<Button>()) {
        button->clearActions();
        button->addCall(*link, "OnClick");
    }
}

} // namespace qt
