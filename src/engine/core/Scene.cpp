/*
 * Makes a scene's root objects, finds active ones by path and destroys them, through destroyAll or
 * along with the scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World& world, std::string name, bool persistent)
    : world_(world), name_(std::move(name)), persistent_(persistent), loaded_(!persistent) {}

Scene::~Scene() {
    // Ended before the roots go, so code run by their destruction already finds this scene's
    // tokens dead.
    lifetime_.end();
    roots_.clear();
}

Object& Scene::createObject(std::string name) {
    auto object = std::unique_ptr<Object>(new Object(world_, *this, nullptr, std::move(name)));
    Object& ref = *object;
    roots_.push_back(std::move(object));
    return ref;
}

Object* Scene::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "/A/B/C" gives rootName "A" and rest "B/C"; if the match is inactive, the next root named
    // "A" is tried.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->name() != rootName) continue;
        Object* found = rest.empty() ? root.get() : root->find(rest);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

void Scene::destroyAll() {
    // Handles, because destroying one root may destroy others, whose handles then read empty.
    std::vector<Handle<Object>> roots;
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& h : roots)
        if (Object* o = h.get()) o->destroyImmediate();
}

Scene* SceneLoad::scene() const {
    return Lifetime::alive(sceneAlive_) ? scene_ : nullptr;
}

}  // namespace engine
