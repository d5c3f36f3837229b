// The sound manager of a mode scene with its three channels. The clips are silent stand-ins
// until the world's synthesised sounds are in; this is the one place that picks them.
#include "menu/sound_manager.h"
#include "scenes/mode_scene_parts.h"

namespace qt::scene {

namespace {

AudioClip silence(float seconds) {
    auto clip = std::make_shared<PcmClip>();
    clip->sampleRate = 22050;
    clip->samples.assign(std::size_t(seconds * float(clip->sampleRate)), 0);
    return clip;
}

struct GameSounds {
    AudioClip roar, death, bigDeath, click, gameOver, ambience;
};

const GameSounds& gameSounds() {
    static const GameSounds sounds{silence(1.2f), silence(0.9f), silence(1.4f),
                                   silence(0.1f), silence(4.0f), silence(8.0f)};
    return sounds;
}

AudioSource* channel(Engine& e, Object& root, const std::string& name) {
    return e.createObject(name, &root)->add<AudioSource>();
}

} // namespace

// All three channels follow the sound switch, pause and resume.
SoundManager& buildSoundManager(Engine& e) {
    const GameSounds& sounds = gameSounds();
    Object* root = e.createObject("SoundManager");
    AudioSource* dino = channel(e, *root, "DinoAudioSource");
    AudioSource* background = channel(e, *root, "BackgroundSource");
    AudioSource* ambience = channel(e, *root, "AmbienceSource");
    ambience->setClip(sounds.ambience);
    ambience->loop = true;
    ambience->playOnAwake = true;

    auto* manager = root->add<SoundManager>();
    manager->dinoAudioSource = dino;
    manager->bgSource = background;
    manager->dinoDeadSound = sounds.death;
    manager->bigDinoDeadSound = sounds.bigDeath;
    manager->dinoRoaring = sounds.roar;
    manager->gameOverClip = sounds.gameOver;
    manager->buttonClickSound = sounds.click;
    manager->gameAudioSources = {ambience, dino, background};
    return *manager;
}

} // namespace qt::scene
