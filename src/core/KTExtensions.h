#pragma once
// Two helpers the interface code uses everywhere: switch an object only when its state differs
// (a hidden object asked to hide again changes nothing, so nothing is drawn anew), and take a
// component, adding it when the object has none.
#include "engine/core/Object.h"

namespace KTExtensions {

inline void SetActiveSafe(engine::Object* go, bool value) {
    if (go && go->activeSelf() != value) go->setActive(value);
}

template <class T>
T& AddMissingComponent(engine::Object& go) {
    if (T* found = go.get<T>()) return *found;
    return go.add<T>();
}

}  // namespace KTExtensions
