#include "menu/main_ui.h"

#include "base/pref_keys.h"
#include "game/game_mode.h"
#include "menu/settings_panel.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"

namespace qt {

// Sound is on until the player switches it off.
void MainUI::start() {
    instance = Handle<MainUI>(this);
    Prefs& prefs = engine().prefs;
    if (!prefs.has(keys::kSound)) prefs.set(keys::kSound, 1);
    manageSoundImage(prefs.get(keys::kSound));
}

// The back key opens the exit dialog and closes it again, until a load has begun; an open settings
// panel lies over both and goes first.
void MainUI::update() {
    if (!engine().input.backKeyDown() || loading) return;
    if (SettingsPanel* settings = SettingsPanel::instance.get(); settings && settings->closeOnBack()) return;
    exitPanel->setActive(!exitPanel->activeSelf());
}

// The routine's first step shows the loading screen before the flags are written; the load
// itself comes many frames later, so the mode scene reads the new flags.
void MainUI::playButtonClicked(int index) {
    startRoutine(loadingScene(index));
    engine().log.info(index == kHuntScene ? "Hunting..." : "survive...");
    selectGameMode(engine().prefs, index);
}

// The bar grows by time, as designed for 60 frames per second: 0.002 x `loadingSpeed` a sixtieth
// of a real second (about 8.3 s at speed 1), at any frame rate (it had grown per frame, so a
// slow device waited many times longer).
Routine MainUI::loadingScene(int index) {
    constexpr float kDesignedFrame = 1.0f / 60;
    loadingPanel->setActive(true);
    loading = true;
    bool stillLoading = true;
    for (;;) {
        Image& bar = *loadfillArea;
        const float frames = engine().time.unscaledDeltaTime() / kDesignedFrame;
        bar.setFillAmount(bar.fillAmount() + loadingSpeed * 0.002f * frames);
        if (bar.fillAmount() >= 0.99f) {
            engine().loadScene(index);
            stillLoading = false;
        }
        co_await wait::nextFrame();
        if (!stillLoading) co_return;
    }
}

// Saved at once: the only write to the store that does not wait for the engine's flush.
void MainUI::SoundButtonClicked() {
    Prefs& prefs = engine().prefs;
    prefs.set(keys::kSound, prefs.get(keys::kSound) == 1 ? 0 : 1);
    manageSoundImage(prefs.get(keys::kSound));
    prefs.save();
}

// Off keeps the icon, faded.
void MainUI::manageSoundImage(int status) {
    const bool on = status == 1;
    soundButtonImage->color = {1, 1, 1, on ? 1.0f : 0.35f};
    for (Handle<AudioSource>& s : gameAudioSources)
        s->volume = on ? 1.0f : 0.0f;
}

void MainUI::makeButtonClickSound() {
    canvasAudioSource->setClip(buttonClickSound);
    canvasAudioSource->play();
}

void MainUI::quiteGame() {
    engine().quit();
}

void MainUI::inspect(Inspector& in) {
    in.field("soundButtonImage", soundButtonImage);
    in.field("gameAudioSources", gameAudioSources);
    in.field("exitPanel", exitPanel);
    in.field("morebuttonClicked", morebuttonClicked);
    in.field("canvasAudioSource", canvasAudioSource);
    in.field("buttonClickSound", buttonClickSound);
    in.field("loading", loading);
    in.field("loadingPanel", loadingPanel);
    in.field("loadfillArea", loadfillArea);
    in.field("loadingSpeed", loadingSpeed);
}

std::span<const Operation> MainUI::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&MainUI::playButtonClicked>("playButtonClicked"),
        operation<&MainUI::SoundButtonClicked>("SoundButtonClicked"),
        operation<&MainUI::manageSoundImage>("manageSoundImage"),
        operation<&MainUI::makeButtonClickSound>("makeButtonClickSound"),
        operation<&MainUI::quiteGame>("quiteGame"),
    };
    return kOperations;
}

} // namespace qt
