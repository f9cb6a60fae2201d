#pragma once
// Singleton<T>: the base of a component that must exist once and is made on demand. Instance
// answers the registered T, else the first T found in the open scenes, else a new one on a new
// object named after the type with " (Singleton)" that survives scene loads. Once the one T has
// gone, or the game is quitting, Instance answers none for the rest of the run and says so in
// the log, so that nothing builds a service again during teardown.
//
// T names itself for that object and that log line: static constexpr std::string_view kTypeName.
// Each run keeps its own register (KTRegistry), so a new World starts without any.
#include <string>
#include <string_view>

#include "core/KTRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "platform/Log.h"

template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance(engine::World& world) {
        KTRegistry& registry = KTRegistry::Of(world);
        if (registry.IsShutDown(typeid(T)) || world.app().isQuitting()) {
            spdlog::info("[Singleton] Instance '{}' already destroyed. Returning null.", T::kTypeName);
            return nullptr;
        }
        if (auto* found = dynamic_cast<T*>(registry.Registered(typeid(T)))) return found;
        T* instance = world.findObjectOfType<T>();
        if (!instance) {
            engine::Object& holder =
                world.persistentScene().createObject(std::string(T::kTypeName) + " (Singleton)");
            instance = &holder.add<T>();
        }
        registry.Claim(typeid(T), *instance);
        return instance;
    }

  protected:
    void onDestroy() override {
        // Only the registered one shuts the kind down: a stray copy in a scene that unloads
        // must not take the service away from the rest of the run.
        KTRegistry* registry = KTRegistry::Find(world());
        if (!registry || registry->Registered(typeid(T)) != this) return;
        registry->Release(typeid(T), *this);
        registry->MarkShutDown(typeid(T));
    }
};
