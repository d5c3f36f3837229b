/*
 * Keeps a tree of objects and their components and drives them frame by frame through input, fixed
 * steps, updates, routines, rendering and clean-up. A new component is registered, then awoken and
 * enabled at once, or in a later batch while a scene build or a posed copy is under way; its start
 * waits for the next runStarts. Destruction has two stages: callbacks run and flags go up first,
 * then compactDestroyed drops the raw pointers before the memory is freed. Entry points such as
 * runFrame and instantiate make their engine the current one, which is what the free accessors
 * like gameTime() answer for. runFrame leaves queued destroys and a pending scene load to its end.
 */
#include "platform/core/engine.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_time.h"
#include "platform/core/gui.h"
#include "platform/core/input.h"
#include "platform/core/link_opener.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/output_settings.h"
#include "platform/core/prefs.h"
#include "platform/core/random.h"
#include "platform/core/reachability.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_registry.h"
#include "platform/core/script_hooks.h"
#include "platform/core/settings.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"

#include <algorithm>
#include <cassert>
#include <malloc.h>

namespace qt {
namespace {
// One pointer for the whole process, not one per thread.
Engine* g_current = nullptr;
// Caps the time one frame may add, which also bounds how many fixed steps a stall can demand:
// after a 2 s hang the clocks move on by a third of a second.
constexpr double kMaxFrameDelta = 1.0 / 3.0;

// For the span of a call into an engine, game code's engine() is that engine.
class CurrentScope {
  public:
    // The previous engine is kept so that scopes nest: a component added during runFrame opens a
    // second scope, and closing it puts back what the frame had set.
    explicit CurrentScope(Engine& engine) : previous_(g_current) { g_current = &engine; }
    ~CurrentScope() { g_current = previous_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

  private:
    Engine* previous_;
};
} // namespace

// Needs a current engine; the assert is compiled out under NDEBUG, so code that may run without
// one asks exists() first.
Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}
bool Engine::exists() {
    return g_current != nullptr;
}

// Defined here so that engine.h can do with forward declarations. The engine's public references
// point into this struct, so it has to outlive whatever uses them.
struct Engine::Services {
    GameTime time;
    Input input;
    Prefs prefs;
    Log log;
    Random random;
    SceneRegistry scenes;
    Settings settings;
    LinkOpener links;
    Gui gui;
    MainThreadQueue mainThread;
    OutputSettings output;
    Singletons singletons;
    ScriptHooks scriptHooks;
    Reachability reachability = Reachability::ViaLocalNetwork; // a run starts online
};

// This accessor and those below look the engine up on each call, so with two engines alive the
// answer depends on whose scope is open.
GameTime& gameTime() {
    return Engine::current().time;
}
Log& gameLog() {
    return Engine::current().log;
}
Random& gameRandom() {
    return Engine::current().random;
}
Prefs& gamePrefs() {
    return Engine::current().prefs;
}
Input& gameInput() {
    return Engine::current().input;
}
Settings& gameSettings() {
    return Engine::current().settings;
}

// Members are built in the order engine.h declares them, so services_ exists before the references
// bind to it. UiSystem receives an engine still under construction: members declared after ui_,
// such as appEvents_ and building_, do not exist yet when its constructor runs.
Engine::Engine()
    : services_(std::make_unique<Services>()), time(services_->time), input(services_->input),
      prefs(services_->prefs), log(services_->log), random(services_->random), scenes(services_->scenes),
      settings(services_->settings), links(services_->links), gui(services_->gui),
      mainThread(services_->mainThread), output(services_->output), singletons(services_->singletons),
      scriptHooks(services_->scriptHooks), reachability(services_->reachability),
      routines_(std::make_unique<RoutineScheduler>()), ui_(std::make_unique<UiSystem>(*this)) {
    // Only an engine made while none is current becomes the default between calls; a later one is
    // current just inside its own scopes.
    if (!g_current) g_current = this;
}

// Shutdown must come first, while the routines, lists and services that the destroy callbacks use
// are still there. No other live engine is promoted when the default one goes.
Engine::~Engine() {
    shutdown();
    if (g_current == this) g_current = nullptr;
}

// Only roots are passed to markDestroyed, which reaches the children itself. The destructor calls
// this again after an explicit shutdown and then finds nothing left, unless something was created
// in between.
void Engine::shutdown() {
    CurrentScope scope(*this);
    routines_->stopAll();
    std::vector<Object*> doomed;
    for (Object* o : objects_)
        if (!o->parent_) markDestroyed(*o, doomed);
    compactDestroyed();
    // The template root is an ordinary parentless object and was freed just above, so the pointer
    // must not outlive it.
    templateRoot_ = nullptr;
    while (!systems_.empty()) { // out of the list first: a system going finds only those before it
        std::unique_ptr<EngineSystem> last = std::move(systems_.back());
        systems_.pop_back();
        last.reset();
    }
}

// The system is moved out of the list before it is destroyed at the end of the function, so
// lookups made by its destructor no longer meet it. A system that is not in the list is ignored.
void Engine::removeSystem(EngineSystem& system) {
    auto it =
        std::find_if(systems_.begin(), systems_.end(), [&](const auto& s) { return s.get() == &system; });
    if (it == systems_.end()) return;
    std::unique_ptr<EngineSystem> gone = std::move(*it);
    systems_.erase(it);
}

UiSystem& Engine::ui() {
    return *ui_;
}
RoutineScheduler& Engine::routines() {
    return *routines_;
}

// Systems are asked in the order they were added and the first hit wins.
Object* Engine::pointerTarget(Vec2 screenPoint) const {
    for (const auto& s : systems_)
        if (Object* o = s->pointerTarget(screenPoint)) return o;
    return nullptr;
}

// ---------------------------------------------------------------- objects

Object* Engine::newObject(const std::string& name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(*this));
    Object* o = owned.get();
    o->name = name;
    o->creationIndex_ = ++creationCounter_;
    // owned_ holds the memory and objects_ the raw pointers used for walking; both grow here and
    // are trimmed together in compactDestroyed.
    owned_.push_back(std::move(owned));
    objects_.push_back(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        // A child starts as active as its parent, so whatever is made under the template root
        // starts inactive.
        o->activeInTree_ = parent->activeInTree_;
    }
    return o;
}

Object* Engine::createObject(const std::string& name, Object* parent) {
    return newObject(name, parent);
}

// Made on first use, and again after a scene load or shutdown has cleared the pointer. Being
// inactive is what keeps templates out of play: awakeAndEnable returns early for them, and find
// skips them.
Object* Engine::templateRoot() {
    if (!templateRoot_) {
        templateRoot_ = newObject("[templates]", nullptr);
        templateRoot_->setActive(false);
    }
    return templateRoot_;
}

Object* Engine::createTemplate(const std::string& name) {
    return newObject(name, templateRoot());
}

bool Engine::isTemplate(const Object& object) const {
    return templateRoot_ && &const_cast<Object&>(object).root() == templateRoot_;
}

// During a build the component is queued by id rather than by pointer, so one that is gone before
// the batch runs resolves to null and is passed over.
void Engine::componentAdded(Component& c) {
    CurrentScope scope(*this);
    registerComponent(c);
    if (building_)
        pendingAwake_.push_back(c.handleId());
    else
        awakeAndEnable(c);
}

// Components are listed whether or not they are active; the loops over these lists filter at the
// time of the call. Copies made by instantiate come through here too, not through componentAdded.
void Engine::registerComponent(Component& c) {
    if (auto* listed = dynamic_cast<LiveListEntry*>(&c)) listed->enterList(liveLists_);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        behaviours_.push_back(b);
        pendingStarts_.push_back(b);
    }
}

// A disabled component on an active object is still awoken, but notifyEnableState then gives it no
// onEnable. awoken_ is set before the call, so an awake() that switches its own object off and on
// does not run a second time.
void Engine::awakeAndEnable(Component& c) {
    if (c.destroyPending_ || !c.object_->activeInTree_) return; // awakes when first activated
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    notifyEnableState(c);
}

// The queue is swapped out first because an awake() may make a posed copy, which fills and runs a
// batch of its own.
void Engine::runPendingAwakes() {
    std::vector<HandleId> batch;
    batch.swap(pendingAwake_);
    for (HandleId id : batch)
        if (auto* c = Handle<Component>::fromId(id).get()) awakeAndEnable(*c);
}

// Compares the wanted state with the one last reported, so a callback runs only on a real change
// and onEnable cannot come before awake. The flag is updated before the callback, so a change made
// inside it is compared with the new state.
void Engine::notifyEnableState(Component& c) {
    const bool want = c.awoken_ && c.isActiveAndEnabled();
    if (want == c.enableNotified_) return;
    c.enableNotified_ = want;
    if (want)
        c.onEnable();
    else
        c.onDisable();
}

// A component waiting in the build's batch may be toggled freely: only its final state counts when
// the batch runs.
void Engine::componentEnabledChanged(Component& c) {
    CurrentScope scope(*this);
    if (!building_) notifyEnableState(c);
}

void Engine::objectActiveChanged(Object& o) {
    CurrentScope scope(*this);
    if (o.activeInTree_) {
        if (building_) return; // the build's batch awakes them
        // Walked by index because an awake or enable callback may add components to this same
        // object and so reallocate the vector.
        for (size_t i = 0; i < o.components_.size(); ++i)
            awakeAndEnable(*o.components_[i]);
    } else {
        for (size_t i = 0; i < o.components_.size(); ++i)
            notifyEnableState(*o.components_[i]);
        // Routines stop after the onDisable callbacks, so one started inside onDisable is stopped
        // as well. Activating the object again does not resume them here.
        routines_->stopAllOnObject(o);
    }
}

// Copies objects only and reserves an id for each component, so that a handle to a component not
// yet copied can already be redirected. Parents are visited before children, which makes the first
// pair the root of the copy.
void Engine::cloneStructure(const Object& src, Object* parent,
                            std::unordered_map<std::uint32_t, HandleId>& map,
                            std::vector<std::pair<const Object*, Object*>>& pairs) {
    Object* o = newObject(src.name, parent);
    o->tag = src.tag;
    o->layer = src.layer;
    o->activeSelf_ = src.activeSelf_;
    // Worked out afresh instead of copied: a template with activeSelf_ true is inactive in its own
    // tree, yet its copy without a parent comes out active.
    o->activeInTree_ = src.activeSelf_ && (parent ? parent->activeInTree_ : true);
    o->localPosition_ = src.localPosition_;
    o->localRotation_ = src.localRotation_;
    o->localScale_ = src.localScale_;
    map[src.id_.index] = o->id_;
    for (auto& c : src.components_)
        map[c->id_.index] = HandleTable::reserve();
    pairs.emplace_back(&src, o);
    for (Object* child : src.children_)
        cloneStructure(*child, o, map, pairs);
}

Object* Engine::instantiate(const Object& original, Object* parent) {
    CurrentScope scope(*this);
    // 1. the hierarchy and a map from every original object and component to its copy's id
    std::unordered_map<std::uint32_t, HandleId> map;
    std::vector<std::pair<const Object*, Object*>> pairs;
    cloneStructure(original, parent, map, pairs);
    // 2. components copied with every handle inside the hierarchy redirected to the copies
    std::vector<Component*> made;
    {
        // The redirection holds only inside this block, so it must enclose every clone() call and
        // end before game callbacks run.
        HandleTable::RemapScope remap(map);
        for (auto& [src, dst] : pairs)
            for (auto& c : src->components_) {
                if (c->destroyPending_) continue;
                std::unique_ptr<Component> copy = c->clone();
                Component& k = *copy;
                k.object_ = dst;
                k.id_ = map[c->id_.index];
                // Life-cycle flags start over whatever the original had been through; a copy left
                // marked as awoken would never get its awake().
                k.awoken_ = k.enableNotified_ = k.destroyPending_ = false;
                if (auto* b = dynamic_cast<Behaviour*>(&k)) b->started_ = false;
                // From here on the reserved id resolves to the copy; handles cloned earlier
                // already carry that id.
                HandleTable::bind(k.id_, &k);
                dst->components_.push_back(std::move(copy));
                made.push_back(&k);
            }
    }
    // Ids reserved for components skipped above stay unbound; release them.
    for (auto& [src, dst] : pairs)
        for (auto& c : src->components_)
            if (c->destroyPending_) HandleTable::release(map[c->id_.index]);
    // 3. registered in creation order; awake and enable inside this call (when active)
    for (Component* c : made)
        registerComponent(*c);
    // A separate loop, so that the first awake() finds all the copied components bound and
    // registered, including those after its own.
    for (Component* c : made) {
        if (building_)
            pendingAwake_.push_back(c->handleId());
        else
            awakeAndEnable(*c);
    }
    return pairs.front().second;
}

Object* Engine::instantiate(const Object& original) {
    return instantiate(original, nullptr);
}

Object* Engine::instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                            Object* parent) {
    // Posed before awake runs, so subsystems register the copy where it stands.
    const bool wasBuilding = building_;
    // Setting the flag makes the inner instantiate queue its awakes instead of running them.
    building_ = true;
    Object* copy = instantiate(original, parent);
    copy->setPose(position, rotation);
    building_ = wasBuilding;
    // Inside an outer scene build the queue is left alone, and the copy awakes with the rest of
    // that scene.
    if (!building_) runPendingAwakes();
    return copy;
}

// Only a handle is queued, so a target that is gone by then, or queued twice, does no harm.
// Nothing is marked yet: find still returns the object and its behaviours keep running for the
// rest of the frame. With a delay of 2 at time 10 it goes at the end of the first frame whose
// scaled time reaches 12.
void Engine::destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0)
        delayedDestroys_.push_back({time.time_ + delaySeconds, object->handleId(), true});
    else
        destroyObjectsNow_.push_back(object->handleId());
}

void Engine::destroy(Component* component, float delaySeconds) {
    if (!component) return;
    if (delaySeconds > 0)
        delayedDestroys_.push_back({time.time_ + delaySeconds, component->handleId(), false});
    else
        destroyComponentsNow_.push_back(component->handleId());
}

void Engine::dontDestroyOnLoad(Object* rootObject) {
    if (!rootObject) return;
    // A scene load tests persistent_ on roots only, and a child goes or stays with its root, so
    // the mark would mean nothing here.
    if (rootObject->parent_) {
        log.error("only root objects can survive scene loads: " + rootObject->name);
        return;
    }
    rootObject->persistent_ = true;
}

Object* Engine::find(const std::string& name) const {
    for (Object* o : objects_)
        if (o->name == name && o->activeInTree_ && !o->destroyPending_) return o;
    return nullptr;
}

void Engine::findWithTag(const std::string& tag, std::vector<Object*>& out) const {
    out.clear();
    for (Object* o : objects_)
        if (o->tag == tag && o->activeInTree_ && !o->destroyPending_) out.push_back(o);
}

std::vector<Object*> Engine::findWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    findWithTag(tag, out);
    return out;
}

// ---------------------------------------------------------------- destruction

// Disable then destroy callbacks, children first; the memory goes in compactDestroyed.
void Engine::markDestroyed(Object& o, std::vector<Object*>& doomed) {
    // The flag goes up before the callbacks, so an object reached twice, directly and through its
    // parent, is handled once.
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    for (size_t i = 0; i < o.children_.size(); ++i)
        markDestroyed(*o.children_[i], doomed);
    for (auto& c : o.components_) {
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->onDisable();
        }
    }
    // A second pass, so every component of the object has had its onDisable before the first
    // onDestroy. A component that was never awoken gets no onDestroy.
    for (auto& c : o.components_) {
        c->destroyPending_ = true;
        if (c->awoken_) c->onDestroy();
    }
    routines_->stopAllOnObject(o);
    doomed.push_back(&o);
}

// The single-component counterpart of markDestroyed: the object lives on, so only this behaviour's
// routines are stopped. The component stays in its object's list until compactDestroyed.
void Engine::destroyComponentNow(Component& c) {
    if (c.destroyPending_) return;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
    c.destroyPending_ = true;
    if (c.awoken_) c.onDestroy();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_->stopAllOf(*b);
}

// Out of the engine's live lists just before its memory goes.
void Engine::forget(Component& c) {
    if (auto* listed = dynamic_cast<LiveListEntry*>(&c)) listed->leaveList(liveLists_);
}

// The flag keeps an object in moved_ once, however often its pose changes between two reads.
void Engine::poseChanged(Object& o) {
    if (o.poseQueued_) return;
    o.poseQueued_ = true;
    moved_.push_back(&o);
}

void Engine::takeMovedObjects(std::vector<Object*>& out) {
    out.clear();
    // Flags stay up until every entry is looked at, so an entry under another moved one is seen as such.
    for (Object* o : moved_) {
        bool underMoved = false;
        for (const Object* a = o->parent_; a && !underMoved; a = a->parent_)
            underMoved = a->poseQueued_;
        // If a car and its wheel both moved, only the car is listed; a wheel that turned on a car
        // standing still is listed itself.
        if (!underMoved && !o->destroyPending_) out.push_back(o);
    }
    for (Object* o : moved_)
        o->poseQueued_ = false;
    moved_.clear();
}

// The order matters. The raw-pointer lists are filtered by reading destroyPending_ through their
// pointers, so every one of them must be done while the memory is still there; erasing from owned_
// comes last and frees the objects with their components.
void Engine::compactDestroyed() {
    auto gone = [](Behaviour* b) { return b->destroyPending_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), gone),
                         pendingStarts_.end());
    for (Object* o : objects_) {
        auto& list = o->components_;
        for (auto& c : list)
            if (c->destroyPending_) forget(*c);
        // Components of a destroyed object have left the live lists by now and go with the object,
        // so its own list needs no trimming.
        if (o->destroyPending_) continue;
        for (auto& c : list)
            if (c->destroyPending_) HandleTable::release(c->id_);
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return c->destroyPending_; }),
                   list.end());
    }
    // Detach surviving parents from destroyed children, then free.
    for (Object* o : objects_)
        if (o->destroyPending_ && o->parent_ && !o->parent_->destroyPending_) {
            // Needed only when the parent survives; if both go, nobody reads the parent's list
            // again.
            auto& siblings = o->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        }
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](Object* o) { return o->destroyPending_; }),
        objects_.end());
    // A destroyed object may still be waiting here for takeMovedObjects, which would otherwise
    // follow a dangling pointer.
    std::erase_if(moved_, [](const Object* o) { return o->destroyPending_; });
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](auto& o) { return o->destroyPending_; }),
                 owned_.end());
}

void Engine::processDestroys() {
    if (!delayedDestroys_.empty()) {
        auto due = [this](const DelayedDestroy& d) { return d.due <= time.time_; };
        // Due entries join the immediate queues and are then erased by the same test; the clock
        // does not move in between, so the two passes agree on which are due.
        for (const DelayedDestroy& d : delayedDestroys_)
            if (due(d)) (d.isObject ? destroyObjectsNow_ : destroyComponentsNow_).push_back(d.target);
        delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), due),
                               delayedDestroys_.end());
    }
    if (destroyObjectsNow_.empty() && destroyComponentsNow_.empty()) return;
    // Callbacks may queue more destroys; they take effect in this same pass.
    std::vector<Object*> doomed;
    // Each round swaps the queues out and runs components before objects. An onDestroy that
    // destroys another object without delay causes one more round; with a delay, the entry waits
    // for a later frame. Memory is freed once, after the last round.
    while (!destroyObjectsNow_.empty() || !destroyComponentsNow_.empty()) {
        std::vector<HandleId> comps, objs;
        comps.swap(destroyComponentsNow_);
        objs.swap(destroyObjectsNow_);
        for (HandleId id : comps)
            if (auto* c = Handle<Component>::fromId(id).get()) destroyComponentNow(*c);
        for (HandleId id : objs)
            if (auto* o = Handle<Object>::fromId(id).get()) markDestroyed(*o, doomed);
    }
    compactDestroyed();
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(int buildIndex) {
    // The index is checked now, but the load waits for the end of the frame, so the caller goes on
    // in the old scene. If several loads are asked for in one frame, the last valid one wins.
    if (!scenes.builder(buildIndex)) {
        log.error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingSceneIndex_ = buildIndex;
}

void Engine::loadScene(const std::string& name) {
    const int index = scenes.indexOf(name);
    if (index < 0) {
        log.error("no scene named " + name);
        return;
    }
    pendingSceneIndex_ = index;
}

// Runs the whole load before returning, awake callbacks included. The index is not checked here;
// performSceneLoad logs an unknown one and leaves the current scene as it was.
void Engine::loadSceneImmediately(int buildIndex) {
    CurrentScope scope(*this);
    pendingSceneIndex_ = buildIndex;
    performSceneLoad();
}

void Engine::performSceneLoad() {
    if (!pendingSceneIndex_) return;
    const int index = *pendingSceneIndex_;
    // Cleared before any callback runs, so a loadScene made from an onDestroy or awake() during
    // this load is kept for the next one.
    pendingSceneIndex_.reset();
    const SceneRegistry::Builder* builder = scenes.builder(index);
    if (!builder) {
        log.error("no scene with build index " + std::to_string(index));
        return;
    }
    // 1. everything not marked persistent goes
    std::vector<Object*> doomed;
    // A persistent root keeps its whole tree.
    for (Object* o : objects_)
        if (!o->parent_ && !o->persistent_) markDestroyed(*o, doomed);
    // Drops every timed destroy, including those aimed at objects that survive the load.
    delayedDestroys_.clear();
    compactDestroyed();
    templateRoot_ = nullptr;
    // 2. normal speed and the initial physics step, whatever the last scene left (a slow-motion
    // ride cut short by a scene change would otherwise run on into the next)
    time.timeScale_ = 1;
    time.fixedDeltaTime_ = GameTime{}.fixedDeltaTime_; // the step a new clock starts with
    // 3. the new scene's objects, then awake and enable in creation order
    sceneIndex_ = index;
    sceneName_ = scenes.nameOf(index);
    // Components made by the builder are only queued, so the first awake() already sees the
    // complete scene.
    building_ = true;
    (*builder)(*this);
    building_ = false;
    runPendingAwakes();
    // The old scene and the new one's temporaries leave free pages in the heap (and in the
    // arenas of the threads that made art): hand them back.
    malloc_trim(0);
}

// ---------------------------------------------------------------- frame loop

template <class Fn> void Engine::forEachBehaviour(Fn fn) {
    // Index loop: callbacks may create behaviours (they start later, so they are skipped here).
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        // The conditions are read just before each call, so a behaviour switched off by an earlier
        // one in the same pass is skipped. One passed to destroy() still runs, since its flag goes
        // up only in processDestroys.
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->enabled_ && !b->destroyPending_ && b->object_->activeInTree_) fn(b);
    }
}

// Walked by index so that a behaviour created inside a start() is started in the same pass if it
// is active. Those not yet awoken or not active stay queued until a later pass finds them ready.
void Engine::runStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        if (b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->start();
    }
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [](Behaviour* b) { return b->started_; }),
                         pendingStarts_.end());
}

void Engine::notifyApplicationPause(bool paused) {
    appEvents_.push_back({true, paused});
}
void Engine::notifyApplicationFocus(bool focused) {
    appEvents_.push_back({false, focused});
}

void Engine::dispatchAppEvents() {
    std::vector<std::pair<bool, bool>> events;
    // Swapped out first, so an event raised by one of these callbacks is delivered in the next
    // frame.
    events.swap(appEvents_);
    for (auto [isPause, value] : events) {
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            // Unlike forEachBehaviour, this does not ask for started_, so a behaviour can hear of
            // a pause before its start() has run.
            if (!b->awoken_ || !b->isActiveAndEnabled()) continue;
            if (isPause)
                b->onApplicationPause(value);
            else
                b->onApplicationFocus(value);
        }
        // Saved after the behaviours have been told, so what they write to the prefs on pausing is
        // included.
        if (isPause && value) flushPrefs();
    }
}

// The hook runs before the dispatch, so a pause or focus change it reports reaches behaviours in
// this same frame.
void Engine::collectInput() {
    input.beginFrame();
    if (onCollectInput) onCollectInput();
    dispatchAppEvents();
}

// Turns uneven frames into equal steps and carries the remainder over: with a step of 0.02 and a
// frame of 0.05, two steps run and about 0.01 waits for the next frame. The step must be above
// zero for the loop to end.
void Engine::runFixedSteps() {
    time.fixedAccumulator_ += time.deltaTime_;
    if (time.timeScale_ <= 0) return;
    while (time.fixedAccumulator_ >= time.fixedDeltaTime_) {
        // Kept in a local because a fixedUpdate may change fixedDeltaTime_; a step in progress
        // keeps its length.
        const float step = time.fixedDeltaTime_;
        time.fixedAccumulator_ -= step;
        time.fixedTime_ += step;
        time.inFixedStep_ = true;
        runStarts();
        forEachBehaviour([](Behaviour* b) { b->fixedUpdate(); });
        for (const auto& s : systems_)
            s->fixedStep(step);
        // A second loop, so all systems have finished stepping before the first collision callback
        // runs game code.
        for (const auto& s : systems_)
            s->deliverCollisions();
        time.inFixedStep_ = false;
    }
}

// Negative input counts as zero. A 2 s gap at time scale 0.5 gives an unscaled delta of about
// 0.333 and a scaled one of about 0.167; time_ follows the scaled value and realtime_ the unscaled
// one.
void Engine::runFrame(double realDeltaSeconds) {
    CurrentScope scope(*this);
    time.unscaledDeltaTime_ = float(std::clamp(realDeltaSeconds, 0.0, kMaxFrameDelta));
    time.deltaTime_ = time.unscaledDeltaTime_ * time.timeScale_;
    time.time_ += time.deltaTime_;
    time.realtime_ += time.unscaledDeltaTime_;
    routines_->beginFrame(time.time_, time.realtime_);

    collectInput(); // 1
    mainThread.drain();
    runFixedSteps(); // 2
    // Repeated before the phases that call behaviours, so one created by a fixed step, a click or
    // a routine is started in time for the next phase.
    runStarts();     // 3
    ui_->processEvents();
    runStarts(); // 4
    forEachBehaviour([](Behaviour* b) { b->update(); });
    routines_->resumeDue(); // 5
    for (const auto& s : systems_)
        s->animate(time.deltaTime_); // 6
    runStarts();                     // 7
    forEachBehaviour([](Behaviour* b) { b->lateUpdate(); });
    for (const auto& s : systems_)
        s->render(); // 8
    // onGui runs twice a frame, once for each pass, so a side effect in it happens twice.
    gui.beginPass(Gui::Pass::Layout);
    forEachBehaviour([](Behaviour* b) { b->onGui(); });
    gui.beginPass(Gui::Pass::Repaint);
    forEachBehaviour([](Behaviour* b) { b->onGui(); });
    for (const auto& s : systems_)
        s->present();
    routines_->resumeEndOfFrame(); // 9
    // Destroys come before the scene load, and both come after the end-of-frame routines, so
    // requests made by those routines are honoured in this frame.
    processDestroys();             // 10
    performSceneLoad();
    if (prefs.dirty()) prefs.save();
    ++time.frame_;
}

void Engine::flushPrefs() {
    if (prefs.unsaved()) prefs.save(); // a save that failed earlier gets another try
}

} // namespace qt
