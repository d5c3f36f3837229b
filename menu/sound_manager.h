#pragma once
// Plays the sound effects of a mode scene and applies the stored sound switch to the scene's
// sources. Every dinosaur sound and the click share one channel: the newest cuts the last off.

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <vector>

namespace qt {

class SoundManager : public Behaviour {
    QT_COMPONENT(SoundManager)
    Handle<AudioSource> dinoAudioSource; // dinosaur sounds and the click
    Handle<AudioSource> bgSource;        // plays the game-over clip
    AudioClip dinoDeadSound;
    AudioClip bigDinoDeadSound;
    AudioClip dinoRoaring;
    AudioClip gameOverClip;
    static inline Instance<SoundManager> instance;
    std::vector<Handle<AudioSource>> gameAudioSources; // follow the switch, pause and resume
    AudioClip buttonClickSound;

    void start() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void manageSound(int status);
    void makeDinoRoaring();
    void makeDinoDeadSound();
    void makeBigDinoDeadSound();
    void makebuttonClickSound();
    void makeGameOverSound();
    void pauseSounds();
    void resumeSounds();
};

} // namespace qt
