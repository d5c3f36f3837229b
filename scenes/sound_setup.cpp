// The sound manager of a mode scene with its three channels and the world's sounds.
#include "menu/sound_manager.h"
#include "platform/core/engine.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/world/world_sounds.h"

namespace qt::scene {

namespace {

AudioSource* channel(Engine& e, Object& root, const std::string& name) {
    return e.createObject(name, &root)->add<AudioSource>();
}

} // namespace

// All three channels follow the sound switch, pause and resume.
SoundManager& buildSoundManager(Engine& e) {
    const world::WorldSounds& sounds = world::worldSounds(e.log);
    Object* root = e.createObject("SoundManager");
    AudioSource* dino = channel(e, *root, "DinoAudioSource");
    AudioSource* background = channel(e, *root, "BackgroundSource");
    background->music = true; // the game-over music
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
    manager->gameOverClip = sounds.gameOverMusic;
    manager->buttonClickSound = sounds.buttonClick;
    manager->gameAudioSources = {ambience, dino, background};
    return *manager;
}

} // namespace qt::scene
