// The shelf of the exit dialog: one entry per promoted game that is not installed and has an icon
// in the bundle, built anew from the cached catalogue each time the dialog is shown.
#include "platform/bundle/icon_bundle.h"
#include "platform/core/app_info.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "promo/catalogue.h"
#include "promo/cross_promotion_ads.h"
#include "promo/store_link.h"

#include <filesystem>

namespace qt {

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
    // 5. the bundle is loaded from its file once per run
    if (!bundle && std::filesystem::is_regular_file(bundlePath, ec)) {
        bundle = IconBundle::fromFile(bundlePath, engine().log);
        if (!bundle) setAside(bundlePath, "not an icon bundle");
    }
    // 6. the catalogue is read anew on every build
    std::string error;
    const auto doc = catalogue::readFile(jsonPath, error);
    if (!doc) {
        setAside(jsonPath, error);
        return;
    }
    const std::size_t n = doc->member(catalogue::kPackagesUrl).count();
    engine().log.info("games count:  " + std::to_string(n));
    const auto hasIcon = [&](const std::string& icon) { return bundle && bundle->contains(icon); };
    // 7. first pass: games not installed
    for (std::size_t i = 0; i < n; ++i) {
        const std::string id = catalogue::name(*doc, catalogue::kPackagesUrl, i);
        const std::string icon = catalogue::iconOf(id);
        if (GameInstalled(id) || !hasIcon(icon)) continue;
        isAllGamesInstalled = true;
        addEntry(catalogue::name(*doc, catalogue::kPackagesName, i), id, icon);
    }
    // 8.-9. nothing added: every listed game but this one, installed or not
    if (isAllGamesInstalled) return;
    engine().log.info("games count:  " + std::to_string(n));
    for (std::size_t i = 0; i < n; ++i) {
        const std::string id = catalogue::name(*doc, catalogue::kPackagesUrl, i);
        if (id == app::kPackageName) continue;
        const std::string icon = catalogue::iconOf(id);
        if (!hasIcon(icon)) continue;
        isAllGamesInstalled = true;
        addEntry(catalogue::name(*doc, catalogue::kPackagesName, i), id, icon);
    }
}

// A copy of the prototype with the game's icon and name, after the earlier entries in the
// container, whose layout places it; its tap opens the game's store page.
void CrossPromotionAds::addEntry(const std::string& title, const std::string& id, const std::string& icon) {
    Object* entry = engine().instantiate(*PrototypeButton);
    entry->setActive(true);
    if (Object* face = entry->child(0); face && face->get<Image>())
        face->get<Image>()->sprite = bundle->loadSprite(icon);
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
