#pragma once
// The register of the components that exist once in a run: the hub, the popup queue, the
// low-memory watcher, the screen probe. It is responsible for answering which component of a
// kind is the registered one, and for remembering kinds whose one component has gone, so that
// nobody brings back a service the run has already shut down.
//
// It sits on a root of the scene that survives loads and goes with its World, so a restart in
// the same process begins with an empty register: nothing here is static.
#include <map>
#include <set>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

class KTRegistry : public engine::Component {
  public:
    static constexpr const char* kObjectName = "KTRegistry";

    // The run's register, made when the run has none yet.
    static KTRegistry& Of(engine::World& world);
    // The run's register, or none; for component teardown, which must not make objects.
    static KTRegistry* Find(engine::World& world);

    engine::Component* Registered(std::type_index kind) const;
    // Makes `component` the registered one of its kind when none is (or it already is);
    // answers whether it is the registered one afterwards.
    bool Claim(std::type_index kind, engine::Component& component);
    // Forgets `component` when it is the registered one of its kind.
    void Release(std::type_index kind, const engine::Component& component);

    bool IsShutDown(std::type_index kind) const { return shutDown_.contains(kind); }
    void MarkShutDown(std::type_index kind) { shutDown_.insert(kind); }

  private:
    std::map<std::type_index, engine::Handle<engine::Component>> entries_;
    std::set<std::type_index> shutDown_;
};

// Registers a component that must exist once: the first of its kind stays and survives scene
// loads; a later copy destroys its whole object (with whatever else stands on it). Call from
// awake(); answers whether `self` is the one.
template <class T>
bool KTClaimOnlyInstance(T& self) {
    KTRegistry& registry = KTRegistry::Of(self.world());
    if (!registry.Claim(typeid(T), self)) {
        self.object().destroy();
        return false;
    }
    if (!self.object().scene().isPersistent()) self.object().dontDestroyOnLoad();
    return true;
}

// The registered T, else the first active T in the open scenes (then registered); none when the
// run has none.
template <class T>
T* KTFindInstance(engine::World& world) {
    KTRegistry& registry = KTRegistry::Of(world);
    if (auto* found = dynamic_cast<T*>(registry.Registered(typeid(T)))) return found;
    T* searched = world.findObjectOfType<T>();
    if (searched) registry.Claim(typeid(T), *searched);
    return searched;
}
