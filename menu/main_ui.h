#pragma once
// The menu scene's controller: the sound switch (its icon and the menu's sources), the exit
// dialog on the back key, the play controls, and the loading bar that fills frame by frame
// before the mode scene loads.

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"

#include <vector>

namespace qt {

class MainUI : public Behaviour {
    QT_COMPONENT(MainUI)
    Handle<Image> soundButtonImage;                    // icon of the sound control
    std::vector<Handle<AudioSource>> gameAudioSources; // follow the sound switch
    Handle<Object> exitPanel;
    bool morebuttonClicked = false; // a connection was confirmed on the menu; nothing here reads it
    static inline Instance<MainUI> instance;
    Handle<AudioSource> canvasAudioSource; // plays the click
    AudioClip buttonClickSound;
    bool loading = false; // a scene load has begun: the back key is ignored from then on
    Handle<Object> loadingPanel;
    Handle<Image> loadfillArea; // the loading bar, fill 0..1
    float loadingSpeed = 1;     // the bar grows by 0.002 x this per frame

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // 1 plays Hunt mode, 2 Survive mode.
    void playButtonClicked(int index);
    void SoundButtonClicked();
    void manageSoundImage(int status);
    void makeButtonClickSound();
    void quiteGame();

  private:
    Routine loadingScene(int index);
};

} // namespace qt
