#pragma once
// The engine: owns the scene's objects and the frame loop.
//
// Frame order (runFrame):
//  1. input collection (keys, touches, pointer events, app pause and focus), then the work
//     other threads handed to the main thread
//  2. fixed steps: fixed update of every behaviour, one physics step, collision callbacks
//  3. UI events: presses hit-tested, click actions run
//  4. update
//  5. routines due (next frame, seconds elapsed, conditions)
//  6. animation, root motion, navigation agents
//  7. late update
//  8. render: cameras, UI, immediate-mode GUI passes
//  9. routines waiting for the end of the frame
// 10. deferred destroys, a pending scene load, preference flush

#include "platform/core/engine_system.h"
#include "platform/core/live_list.h"
#include "platform/core/object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qt {

class Behaviour;

// The engine's services: code that uses one includes its header.
class GameTime;
class Input;
class Prefs;
class Log;
class Random;
class SceneRegistry;
class Settings;
class LinkOpener;
class Gui;
class MainThreadQueue;
struct OutputSettings;
class Singletons;
class ScriptHooks;
class RoutineScheduler;
class UiSystem;
enum class Reachability;

class Engine {
    struct Services;
    std::unique_ptr<Services> services_; // first: made before and gone after everything below

  public:
    Engine();
    ~Engine();
    // Destroys every object (running their disable and destroy callbacks), then the systems in
    // reverse order, so components unregister from systems that still exist.
    void shutdown();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code runs in: the one whose frame, scene build or component callback is
    // running; between calls, the engine made while no other existed.
    static Engine& current();
    static bool exists();

    GameTime& time;
    Input& input;
    Prefs& prefs;
    Log& log;
    Random& random;
    SceneRegistry& scenes;
    Settings& settings;
    LinkOpener& links; // web pages, the store, mail and the social apps
    Gui& gui;
    MainThreadQueue& mainThread; // outside SDKs' threads reach game code through it
    OutputSettings& output;      // frame-rate cap, shadow detail and volumes the player chose
    Singletons& singletons;      // the game's managers, by class
    ScriptHooks& scriptHooks;    // runner commands handled by game and platform code
    Reachability& reachability;  // the network as the platform reports it (reachability.h)
    UiSystem& ui();
    RoutineScheduler& routines();

    // --- systems: owned by the engine, stepped in the order added ---
    // Built as T(engine, args...).
    template <class T, class... Args> T& addSystem(Args&&... args) {
        return adoptSystem(std::make_unique<T>(*this, std::forward<Args>(args)...));
    }
    template <class T> T& adoptSystem(std::unique_ptr<T> system) {
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    // Destroys a system now (a test that restarts one with other settings).
    void removeSystem(EngineSystem& system);
    // The engine's system of type T, or nullptr when it has none.
    template <class T> T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Every live T of this engine (T a LiveList<T>), in creation order; see live_list.h.
    template <class T> const std::vector<T*>& live() { return liveLists_.of<T>(); }
    // The scene object a system finds under a screen point (colliders, for presses); nullptr if none.
    Object* pointerTarget(Vec2 screenPoint) const;
    const std::string& dataDir() const { return dataDir_; }
    void setDataDir(const std::string& dir) { dataDir_ = dir; }

    // --- objects ---
    Object* createObject(const std::string& name, Object* parent = nullptr);
    // A template (like a prefab): kept outside play (its behaviours never run, nothing sees it);
    // copies made of it with instantiate are live, active scene objects.
    Object* createTemplate(const std::string& name);
    bool isTemplate(const Object& object) const;
    // Deep copy of a hierarchy; handles inside it point at the copies.
    Object* instantiate(const Object& original);
    Object* instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    Object* instantiate(const Object& original, Object* parent);
    // Takes effect at the end of the frame, or after `delaySeconds` of scaled time.
    void destroy(Object* object, float delaySeconds = 0);
    void destroy(Component* component, float delaySeconds = 0);
    void dontDestroyOnLoad(Object* rootObject);
    Object* find(const std::string& name) const; // first active object with this name
    // Active objects with this tag, creation order, into `out` (cleared first).
    void findWithTag(const std::string& tag, std::vector<Object*>& out) const;
    std::vector<Object*> findWithTag(const std::string& tag) const;
    // Every component of type T on an active object, in creation order, into `out` (cleared
    // first): a caller that keeps its buffer allocates nothing once it has grown.
    template <class T> void findAll(std::vector<T*>& out) const {
        out.clear();
        for (Object* o : objects_)
            if (o->activeInHierarchy() && !o->destroyed())
                for (const auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyPending_) out.push_back(t);
    }
    template <class T> std::vector<T*> findAll() const {
        std::vector<T*> out;
        findAll(out);
        return out;
    }
    const std::vector<Object*>& objects() const { return objects_; } // creation order, live ones
    // The objects whose own pose changed since the last call, less those under another of them
    // (their world pose changed with it), into `out` (cleared first). One reader per engine: the
    // physics world, which re-syncs only what moved instead of checking every collider.
    void takeMovedObjects(std::vector<Object*>& out);

    // --- scenes ---
    void loadScene(int buildIndex);
    void loadScene(const std::string& name);
    int activeSceneIndex() const { return sceneIndex_; }
    const std::string& activeSceneName() const { return sceneName_; }
    // Builds a scene now (start of a run); later loads go through loadScene.
    void loadSceneImmediately(int buildIndex);

    // --- frame loop ---
    // realDeltaSeconds: wall time since the last frame (virtual in headless runs).
    void runFrame(double realDeltaSeconds);
    // Called by the runner in input collection; delivered to behaviours in step 1.
    void notifyApplicationPause(bool paused);
    void notifyApplicationFocus(bool focused);
    // Runs in step 1 of the next frame, before the notifications (scripted input, window events).
    std::function<void()> onCollectInput;
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Persistent saving at app pause and quit.
    void flushPrefs();

  private:
    // Told by objects and components.
    friend class Object;
    friend class Component;
    void componentAdded(Component& c);
    void componentEnabledChanged(Component& c);
    void objectActiveChanged(Object& o);
    void poseChanged(Object& o);

    void collectInput();
    void runFixedSteps();
    void runStarts();
    void dispatchAppEvents();
    void processDestroys();
    void performSceneLoad();
    Object* newObject(const std::string& name, Object* parent);
    void registerComponent(Component& c);
    void awakeAndEnable(Component& c);
    void runPendingAwakes();
    void markDestroyed(Object& o, std::vector<Object*>& doomed);
    void destroyComponentNow(Component& c);
    void forget(Component& c);
    void compactDestroyed();
    void notifyEnableState(Component& c);
    template <class Fn> void forEachBehaviour(Fn fn);
    void cloneStructure(const Object& src, Object* parent, std::unordered_map<std::uint32_t, HandleId>& map,
                        std::vector<std::pair<const Object*, Object*>>& pairs);

    Object* templateRoot();

    std::vector<std::unique_ptr<Object>> owned_;
    Object* templateRoot_ = nullptr;
    std::vector<Object*> objects_;
    std::vector<Behaviour*> behaviours_; // creation order
    std::vector<Object*> moved_;         // pose changed since takeMovedObjects, each once
    std::vector<Behaviour*> pendingStarts_;
    struct DelayedDestroy {
        double due;
        HandleId target;
        bool isObject;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<HandleId> destroyObjectsNow_, destroyComponentsNow_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    LiveLists liveLists_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<UiSystem> ui_;
    std::vector<std::pair<bool, bool>> appEvents_; // (isPause, value)
    std::optional<int> pendingSceneIndex_;
    std::string pendingSceneName_;
    int sceneIndex_ = -1;
    std::string sceneName_;
    std::string dataDir_;
    std::uint64_t creationCounter_ = 0;
    bool quitRequested_ = false;
    bool building_ = false; // awake and enable wait until a scene build or copy is complete
    std::vector<HandleId> pendingAwake_;
};

// Short form for game code.
inline Engine& engine() {
    return Engine::current();
}

} // namespace qt
