/*
 * Reads the engine's state into JSON and boils it down to a hash. stateDump gathers the overall
 * state and adds the objects its selectors name, through objectDump and builtInView. stateHash
 * starts from the same dump, drops what differs between equal runs, adds every live object and
 * hashes the text, so a field added to the dump helpers changes the hashes as well.
 */
#include "runner/state_dump.h"

#include "platform/audio/audio_source.h"
#include "platform/core/assets.h"
#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/hasher.h"
#include "platform/core/json_inspector.h"
#include "platform/core/prefs.h"
#include "platform/core/random.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"
#include "platform/effects/particle_emitter.h"
#include "platform/video/video_player.h"

#include <map>
#include <string>

namespace qt::runner {

using nlohmann::json;

namespace {

// The search goes on after the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or find would go on matching without end.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

Object* findNamed(Engine& engine, const std::string& name) {
    for (Object* o : engine.objects())
        if (o->name == name && !o->destroyed() && !engine.isTemplate(*o)) return o;
    return nullptr;
}

Component* findTarget(Engine& engine, const std::string& className) {
    if (Component* c = engine.singletons.find(className)) return c;
    for (Object* o : engine.objects()) {
        if (o->destroyed() || engine.isTemplate(*o)) continue;
        for (auto& c : o->components())
            if (c->typeName() == className) return c.get();
    }
    return nullptr;
}

// What the object's built-in components show a player: a text, an image's fill and colour, a
// sound's state and volume, an emitter's particles, a camera's view, a video's playback. A text's colour is
// shown unless an image on the same object shows its own.
static void builtInView(const Object& o, json& out) {
    const auto colour = [](const Vec4& c) {
        return json::array({dumpNumber(c.r), dumpNumber(c.g), dumpNumber(c.b), dumpNumber(c.a)});
    };
    if (const Text* t = o.get<Text>()) {
        out["text"] = t->text;
        out["color"] = colour(t->color);
    }
    if (const Image* i = o.get<Image>()) {
        out["fill"] = dumpNumber(i->fillAmount());
        out["color"] = colour(i->color);
    }
    if (const AudioSource* a = o.get<AudioSource>()) {
        // Indexed by the state's number, so the order must match the enum of AudioSource.
        static constexpr const char* kStates[] = {"stopped", "playing", "paused"};
        out["state"] = kStates[int(a->state())];
        out["volume"] = dumpNumber(a->volume);
        out["clip"] = a->clip() ? json(a->clip()->name) : json(nullptr);
    }
    if (const Camera* c = o.get<Camera>()) {
        out["fieldOfView"] = dumpNumber(c->fieldOfView);
        out["enabled"] = c->enabled();
    }
    if (const ParticleEmitter* p = o.get<ParticleEmitter>())
        out["particles"] = {{"count", p->particleCount()}, {"emitting", p->isEmitting()}};
    // Runs after Text and Image, so with several on one object this colour is the one that stays.
    if (const RawImage* r = o.get<RawImage>()) out["color"] = colour(r->color);
    if (const VideoPlayer* v = o.get<VideoPlayer>())
        out["video"] = {{"prepared", v->isPrepared()},
                        {"playing", v->isPlaying()},
                        {"looping", v->isLooping},
                        {"source", v->source == VideoPlayer::Source::Url ? v->url : v->clip.path}};
}

static json objectDump(Engine& engine, Object& o) {
    json children = json::array();
    // A child gives just its name and own active flag; its contents are not followed, so a dump
    // does not grow with the depth of the tree.
    for (Object* c : o.children())
        children.push_back({{"name", c->name}, {"active", c->activeSelf()}});
    json behaviours = json::object();
    // Keyed by type name, so of two behaviours of one class on an object the later one is shown.
    for (auto& c : o.components())
        if (dynamic_cast<Behaviour*>(c.get())) behaviours[c->typeName()] = fieldsToJson(*c);
    const Vec3 p = o.position(), r = o.eulerAngles();
    json out = {{"active", o.activeSelf()},
                {"activeInTree", o.activeInHierarchy()},
                {"tag", o.tag},
                {"position", {dumpNumber(p.x), dumpNumber(p.y), dumpNumber(p.z)}},
                {"rotation", {dumpNumber(r.x), dumpNumber(r.y), dumpNumber(r.z)}},
                {"children", children},
                {"behaviours", behaviours}};
    builtInView(o, out);
    // A widget's place on screen: pixels from the bottom left, as x, y, width, height.
    if (o.getInParent<Canvas>()) {
        const ScreenRect r = engine.ui().screenRect(o);
        out["rect"] = {dumpNumber(r.x), dumpNumber(r.y), dumpNumber(r.width), dumpNumber(r.height)};
    }
    return out;
}

json stateDump(Engine& engine, const std::vector<std::string>& selectors) {
    json prefs = json::object();
    for (const auto& [k, v] : engine.prefs.all())
        prefs[k] = v;
    std::map<std::string, int> tagCounts;
    for (Object* o : engine.objects())
        if (!o->destroyed() && !engine.isTemplate(*o)) ++tagCounts[o->tag];
    json instances = json::object();
    // An entry whose instance is gone has a null live pointer and is left out.
    for (const SingletonEntry& s : engine.singletons.all())
        if (Component* c = s.live.get()) instances[s.className] = fieldsToJson(*c);

    // nlohmann's json keeps object keys sorted, so equal states give equal text, which stateHash
    // depends on.
    json out = {{"frame", engine.time.frameCount()},
                {"time", dumpNumber(engine.time.time())},
                {"realtime", dumpNumber(engine.time.realtimeSinceStartup())},
                {"timeScale", dumpNumber(engine.time.timeScale())},
                {"fixedStep", dumpNumber(engine.time.fixedDeltaTime())},
                {"scene", {{"index", engine.activeSceneIndex()}, {"name", engine.activeSceneName()}}},
                {"prefs", prefs},
                {"tags", tagCounts},
                {"instances", instances}};
    for (const std::string& sel : selectors) {
        if (sel.rfind("obj:", 0) != 0) continue;
        const std::string name = sel.substr(4);
        Object* o = findNamed(engine, name);
        // A name with no live object gives null, so the reader can tell a miss from a selector
        // never given.
        out["objects"][name] = o ? objectDump(engine, *o) : json(nullptr);
    }
    return out;
}

std::uint64_t stateHash(Engine& engine, const json& extra) {
    json state = stateDump(engine, {});
    state.erase("realtime");
    // Two runs can look alike and still part later if their random sources stand at different
    // points.
    state["random"] = engine.random.fingerprint();
    if (!extra.is_null()) state["extra"] = extra;
    // An array of [name, dump] pairs, since names can repeat and an object would keep just one of
    // each; the order of the engine's objects thereby counts too.
    json objects = json::array();
    for (Object* o : engine.objects())
        if (!o->destroyed() && !engine.isTemplate(*o)) objects.push_back({o->name, objectDump(engine, *o)});
    state["objects"] = std::move(objects);
    std::string text = state.dump();
    // Where the data and assets folders are belongs to the machine, not to the run: the same seed
    // gives the same hash in any folder, so a hash can be stored and compared on another machine.
    const auto unplace = [&text](const std::string& path, const char* placeholder) {
        // The path goes through json so that it is escaped as in the dumped text, where C:\art
        // stands as C:\\art. The quotes are cut off; size 2 means an empty path, which replaceAll
        // could not take.
        if (const std::string quoted = json(path).dump(); quoted.size() > 2)
            text = replaceAll(text, quoted.substr(1, quoted.size() - 2), placeholder);
    };
    unplace(engine.dataDir(), "<data>");
    unplace(assetsDir(), "<assets>");
    return hashOf(text.data(), text.size());
}

} // namespace qt::runner
