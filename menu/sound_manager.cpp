/*
 * Switches clips on two sources and sets volume, pause and play for a list of sources. start()
 * publishes the instance and applies the stored switch, and the other methods are called directly
 * or by operation name. The list and the two named sources are separate fields: a source follows
 * the switch, pause and resume only if it is in `gameAudioSources`.
 */
#include "menu/sound_manager.h"

#include "base/pref_keys.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"

namespace qt {

namespace {

// A new clip on a source cuts off whatever it was playing.
void playOn(AudioSource& source, const AudioClip& clip) {
    // The clip is set first, so that play() starts the new one.
    source.setClip(clip);
    source.play();
}

} // namespace

// A missing "SC" reads 0 and mutes; the menu creates it with 1 on first launch.
void SoundManager::start() {
    instance = Handle<SoundManager>(this);
    manageSound(gamePrefs().get(keys::kSound));
}

void SoundManager::manageSound(int status) {
    // Only 1 means on; every other status mutes. Sources keep playing at volume 0, so switching
    // back on does not restart them.
    const float volume = status == 1 ? 1.0f : 0.0f;
    for (Handle<AudioSource>& s : gameAudioSources)
        s->volume = volume;
}

void SoundManager::makeDinoRoaring() {
    playOn(*dinoAudioSource, dinoRoaring);
}
void SoundManager::makeDinoDeadSound() {
    playOn(*dinoAudioSource, dinoDeadSound);
}
void SoundManager::makeBigDinoDeadSound() {
    playOn(*dinoAudioSource, bigDinoDeadSound);
}
void SoundManager::makebuttonClickSound() {
    playOn(*dinoAudioSource, buttonClickSound);
}
void SoundManager::makeGameOverSound() {
    // Uses the other source, so a later roar or click does not cut it off. The clip stays set
    // there, and a later resumeSounds() plays it if that source is in the list.
    playOn(*bgSource, gameOverClip);
}

void SoundManager::pauseSounds() {
    for (Handle<AudioSource>& s : gameAudioSources)
        s->pause();
}

// A paused source continues; one that was not playing starts its clip from the beginning.
void SoundManager::resumeSounds() {
    for (Handle<AudioSource>& s : gameAudioSources)
        s->play();
}

void SoundManager::inspect(Inspector& in) {
    in.field("dinoAudioSource", dinoAudioSource);
    in.field("bgSource", bgSource);
    in.field("gameAudioSources", gameAudioSources);
    in.field("dinoDeadSound", dinoDeadSound);
    in.field("bigDinoDeadSound", bigDinoDeadSound);
    in.field("dinoRoaring", dinoRoaring);
    in.field("gameOverClip", gameOverClip);
    in.field("buttonClickSound", buttonClickSound);
}

std::span<const Operation> SoundManager::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&SoundManager::manageSound>("manageSound"),
        operation<&SoundManager::makeDinoRoaring>("makeDinoRoaring"),
        operation<&SoundManager::makeDinoDeadSound>("makeDinoDeadSound"),
        operation<&SoundManager::makeBigDinoDeadSound>("makeBigDinoDeadSound"),
        operation<&SoundManager::makebuttonClickSound>("makebuttonClickSound"),
        operation<&SoundManager::makeGameOverSound>("makeGameOverSound"),
        operation<&SoundManager::pauseSounds>("pauseSounds"),
        operation<&SoundManager::resumeSounds>("resumeSounds"),
    };
    return kOperations;
}

} // namespace qt
