#include "core/KTRegistry.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

// A register that is being torn down is still answered by Of (so that teardown never makes a
// new one), but not by Find.
KTRegistry* Search(engine::World& world, bool includeDying) {
    for (engine::Object& root : world.persistentScene().roots()) {
        if (root.name() != KTRegistry::kObjectName) continue;
        if (root.destroying() && !includeDying) continue;
        if (auto* registry = root.get<KTRegistry>()) return registry;
    }
    return nullptr;
}

}  // namespace

KTRegistry& KTRegistry::Of(engine::World& world) {
    if (KTRegistry* found = Search(world, true)) return *found;
    return world.persistentScene().createObject(kObjectName).add<KTRegistry>();
}

KTRegistry* KTRegistry::Find(engine::World& world) {
    return Search(world, false);
}

engine::Component* KTRegistry::Registered(std::type_index kind) const {
    auto it = entries_.find(kind);
    return it == entries_.end() ? nullptr : it->second.get();
}

bool KTRegistry::Claim(std::type_index kind, engine::Component& component) {
    engine::Component* current = Registered(kind);
    if (current && current != &component) return false;
    if (current == &component) return true;
    // A kind whose one component has gone stays gone: a straggler does not take its place.
    if (IsShutDown(kind)) return false;
    entries_[kind] = engine::Handle<engine::Component>(&component);
    return true;
}

void KTRegistry::Release(std::type_index kind, const engine::Component& component) {
    auto it = entries_.find(kind);
    if (it != entries_.end() && it->second.get() == &component) entries_.erase(it);
}
