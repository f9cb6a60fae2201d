#pragma once
// Object: one node of a scene tree. It owns its children and its components, and has a Transform.
//
// Identity: name, tag and layer. Activity: activeSelf is its own switch; activeInHierarchy is true
// when it and every ancestor are switched on, and only such objects run their components.
// Ownership: a parent owns its children (in sibling order), a scene owns its root objects.
// Objects are made only by Scene::createObject, Object::createChild, World::createObject and
// templates; they go by destroy() (at the end of the frame) or destroyImmediate() (now), with all
// their children and components. Keep a Handle<Object> to refer to one across frames.
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Message.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// What setParent keeps: the world placement (the object stays where it is on screen) or the local
// values (it moves with its new parent).
enum class Keep { World, Local };

class Object {
  public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    const Lifetime& lifetime() const { return lifetime_; }
    Handle<Object> handle() { return Handle<Object>(this); }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0 to 31; anything else is refused and logged

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Tree.
    Object* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Object& child(std::size_t index) const { return *children_.at(index); }
    auto children() const {
        return children_ |
               std::views::transform([](const std::unique_ptr<Object>& c) -> Object& { return *c; });
    }
    Object& createChild(std::string name);
    // Moves this object under `parent` (nullptr: a root of its scene), as its last child.
    // Refused (and logged) for a parent inside this object's own subtree or being destroyed.
    void setParent(Object* parent, Keep keep = Keep::World);
    bool isChildOf(const Object& ancestor) const;  // true for any ancestor, not for itself
    int siblingIndex() const;
    void setSiblingIndex(int index);  // clamped to the siblings there are
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // The path from the scene root: "/Canvas/Panel/Button".
    std::string path() const;

    // The object at "a/b/c" below this one, by names; inactive objects are found too.
    Object* find(std::string_view path) const;

    // Components. add<T>() runs T's awake and onEnable at once when the object is active (see
    // Component.h). get<T>() answers the first component that is a T (T may be a base class or
    // an interface); none: nullptr. Pointers are for the current call; keep a Handle<T> longer.
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    // Self first, then the children depth-first; inactive objects only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    // Self first, then the ancestors.
    template <class T>
    T* getInParent(bool includeInactive = false) const;
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_.at(index); }

    // Destruction. destroy() takes effect at the end of the frame (outside a frame: at the end of
    // the next one); destroyImmediate() now. Either way: onDisable, then onDestroy, for every component
    // below, then the memory goes and every handle reads empty.
    void destroy();
    void destroyImmediate();
    bool destroying() const { return destroyPending_ || dying_; }

    // Moves this object to the scene that survives scene loads, as a root, keeping its placement.
    void dontDestroyOnLoad();

    // Calls every component of this object that handles `name` (see Component::handleMessage);
    // with no receiver nothing happens. sendMessageUpwards also asks every ancestor.
    void sendMessage(std::string_view name, const MessageArg& arg = {});
    void sendMessageUpwards(std::string_view name, const MessageArg& arg = {});

  private:
    friend class Scene;
    friend class World;
    friend class Component;
    friend class Transform;
    Object(World& world, Scene& scene, Object* parent, std::string name);

    std::vector<std::unique_ptr<Object>>& siblings() const;
    std::unique_ptr<Object> detach();
    void attach(std::unique_ptr<Object> self, Object* parent, Scene& scene);
    void setSceneBelow(Scene& scene);
    void refreshActivity();
    void collectComponents(std::vector<Handle<Component>>& out) const;
    void attachComponent(std::unique_ptr<Component> component);
    void markDying();
    template <class T>
    T* findInChildren(bool includeInactive) const;
    template <class T>
    void collectInChildren(bool includeInactive, std::vector<T*>& out) const;

    World* world_;
    Scene* scene_;
    Object* parent_;
    std::string name_;
    std::string tag_;
    int layer_ = kDefaultLayer;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool dying_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime lifetime_;
};

template <class T, class... Args>
T& Object::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "add<T>() makes components");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attachComponent(std::move(component));
    return ref;
}

template <class T>
T* Object::get() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::findInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (const auto& c : children_)
        if (T* t = c->findInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Object::getInChildren(bool includeInactive) const {
    return findInChildren<T>(includeInactive);
}

template <class T>
void Object::collectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& c : children_) c->collectInChildren<T>(includeInactive, out);
}

template <class T>
std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren<T>(includeInactive, out);
    return out;
}

template <class T>
T* Object::getInParent(bool includeInactive) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->get<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
