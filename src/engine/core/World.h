#pragma once
// World: one run of the game. It owns the scenes (and so every object), the clock, the random
// source, the registries of scene and template builders, and the lists the frame works through:
// components, routines, delayed calls, tweens and pending destruction.
//
// Nothing run-wide lives anywhere else: a new World is a fresh run (tests make one each, a restart
// of the game makes another). The caller steps frames: step(dt) with a given time (tests, the
// driver) or stepAt(now) with the real clock (desktop). Drawing is not part of a step; a renderer
// walks the scenes and compares version() with the one it last drew.
//
// Main thread only. Background work hands its result to something a routine polls.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AppNotices.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Time.h"
#include "engine/core/TweenRunner.h"

namespace engine {

// Builds the inside of a fresh template copy; the engine has made `root`, named after the template.
using TemplateBuilder = std::function<void(Object& root)>;

class World {
  public:
    static constexpr const char* kStartSceneName = "Untitled";
    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

    explicit World(std::uint64_t seed = 0);
    ~World();  // destroys every scene: onDisable and onDestroy for every component
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Clock and chance.
    const Time& time() const { return time_; }
    void setTimeScale(float scale);   // negative reads as 0
    void step(float dt);              // one frame of dt seconds (real time moves by dt too)
    void stepAt(double realSeconds);  // one frame ending at this real time since the run began
    bool inFrame() const { return inFrame_; }
    Random& random() { return random_; }

    // Anything that changes what would be drawn bumps this: transforms, activity, the tree, and
    // other layers' calls to touch() (a new colour, a new text).
    std::uint64_t version() const { return version_; }
    void touch() { ++version_; }

    // Scenes. Loads and unloads asked for during a frame happen at its end (after pending
    // destruction), so nobody is destroyed under their own feet; outside a frame, at once, unless a
    // scene is being built or torn down just then (they wait for the next frame's end).
    // An asynchronous load finishes at the end of the first frame that begins after it was asked.
    // Unknown names are logged and refused.
    void registerScene(std::string name, SceneBuilder builder);
    bool loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    void unloadScene(Scene& scene);
    // An empty scene, loaded additively at once (for tests and tools).
    Scene& createScene(std::string name);
    // Single loads make the new scene active; additive loads leave the active scene as it is.
    Scene* activeScene() const;
    bool setActiveScene(Scene& scene);
    Scene& persistentScene() { return *persistent_; }
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene& scene(std::size_t index) const { return *scenes_.at(index); }
    Scene* findScene(std::string_view name) const;
    // Raised once a loaded scene is built and awake (before its start phase).
    Event<Scene&, LoadMode> sceneLoaded;

    // Templates: a fresh copy under `parent` (nullptr: a root of the active scene). Unknown names
    // are logged and answer nullptr.
    void registerTemplate(std::string name, TemplateBuilder builder);
    bool hasTemplate(std::string_view name) const;
    Object* instantiate(std::string_view name, Object* parent = nullptr);

    // Objects. Every search sees the loaded scenes in load order, then the survivors' scene, and
    // finds active objects only unless asked.
    Object& createObject(std::string name);  // a root of the active scene
    // "/A/B/C" (or "A/B/C"): from a scene root. A bare name: the first active object so named.
    Object* find(std::string_view path) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    AppNotices& app() { return app_; }

    // The device's screen. A new one is a change of what would be drawn (the window was resized
    // or the driver chose another device). Sizes below one pixel read as one.
    const ScreenInfo& screen() const { return screen_; }
    void setScreen(ScreenInfo screen);

    // Checks the tree's invariants (parents, scenes, activity, the component list); logs the first
    // broken one and answers false. For tests.
    bool validate() const;

  private:
    friend class Object;
    friend class Component;
    friend class Scene;
    friend class AppNotices;
    friend class Tweener;
    friend class TweenRef;
    friend void stopTweens(Object& object, bool jumpToEnd);
    friend bool isTweening(const Object& object);

    struct SceneOp {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadMode mode = LoadMode::Single;
        std::shared_ptr<SceneLoad> async;
        Handle<Scene> target;
        std::uint64_t frame = 0;
    };

    // Component bookkeeping.
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void refresh(Component& c, bool objectChanged);
    void scheduleDestroy(Object& o);
    void scheduleDestroy(Component& c);
    void destroyNow(Object& o);
    void destroyNow(Component& c);
    bool constructing() const { return construction_ > 0; }
    void beginConstruction() { ++construction_; }
    void endConstruction();
    void deferAwake(Component& c) { deferred_.emplace_back(&c); }

    void runFrame(float dt);
    void flushDestroys();
    void runSceneOps(bool endOfFrame);
    void performLoad(const std::string& name, LoadMode mode, const std::shared_ptr<SceneLoad>& async);
    void performUnload(Scene& scene);
    void compact();
    Scene& ensureActiveScene();
    template <class F>
    void forEachScene(F f) const;

    Time time_;
    ScreenInfo screen_;
    Random random_;
    std::uint64_t version_ = 0;
    bool inFrame_ = false;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Handle<Scene> active_;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::vector<SceneOp> sceneOps_;

    std::vector<Component*> components_;  // creation order; null slots are destroyed components
    std::size_t freeSlots_ = 0;
    std::vector<Handle<Object>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    int construction_ = 0;
    std::vector<Handle<Component>> deferred_;

    detail::RoutineRunner routines_{time_};
    detail::DelayedCalls delayed_{time_};
    detail::TweenRunner tweens_{time_};
    AppNotices app_{*this};
    bool tearingDown_ = false;
    bool loading_ = false;  // a scene is being built or torn down
};

template <class F>
void World::forEachScene(F f) const {
    for (const auto& s : scenes_)
        if (s->isLoaded() && !f(*s)) return;
    f(*persistent_);
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachScene([&](const Scene& s) {
        for (Object& root : s.roots())
            if ((found = root.getInChildren<T>(includeInactive))) return false;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> all;
    forEachScene([&](const Scene& s) {
        for (Object& root : s.roots()) {
            auto some = root.getAllInChildren<T>(includeInactive);
            all.insert(all.end(), some.begin(), some.end());
        }
        return true;
    });
    return all;
}

}  // namespace engine
