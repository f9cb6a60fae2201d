#pragma once
// Scene: a set of root objects loaded together, built by the C++ function registered under its
// name (World::registerScene). A scene owns its roots; unloading it destroys them.
//
// Every World also has one scene that is never unloaded: objects moved there by
// Object::dontDestroyOnLoad survive every load. It is listed after the loaded scenes.
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

class Object;
class World;

// Single: the scene replaces every loaded scene (the survivors stay). Additive: it joins them.
enum class LoadMode { Single, Additive };

class Scene {
  public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    const Lifetime& lifetime() const { return lifetime_; }
    // False for the survivors' scene and once an unload has been asked for.
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return persistent_; }

    Object& createObject(std::string name);
    std::size_t rootCount() const { return roots_.size(); }
    Object& root(std::size_t index) const { return *roots_.at(index); }
    auto roots() const {
        return roots_ | std::views::transform([](const std::unique_ptr<Object>& o) -> Object& { return *o; });
    }
    // The active object at "/A/B/C" (or "A/B/C") from this scene's roots.
    Object* find(std::string_view path) const;

  private:
    friend class World;
    friend class Object;
    Scene(World& world, std::string name, bool persistent);
    void destroyAll();

    World& world_;
    std::string name_;
    bool persistent_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<Object>> roots_;
    Lifetime lifetime_;
};

using SceneBuilder = std::function<void(Scene&)>;

// An asynchronous load, finishing at the end of a later frame. A routine can co_await it.
class SceneLoad {
  public:
    bool isDone() const { return done_; }
    // 0 until the scene is built, then 1.
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded scene once done; nullptr before, and for a name nobody registered.
    Scene* scene() const;
    bool failed() const { return failed_; }
    const std::string& name() const { return name_; }
    LoadMode mode() const { return mode_; }

    SceneLoad(std::string name, LoadMode mode, std::uint64_t frame)
        : name_(std::move(name)), mode_(mode), frame_(frame) {}

  private:
    friend class World;
    std::string name_;
    LoadMode mode_;
    std::uint64_t frame_;  // the frame in which it was asked for
    bool done_ = false;
    bool failed_ = false;
    Scene* scene_ = nullptr;
    Lifetime::Token sceneAlive_;
};

}  // namespace engine
