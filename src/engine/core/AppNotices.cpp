/*
 * Passes application-wide notices to the World's components and then to the subscribers of the
 * matching event, setting its flags before either is called, so that hooks and handlers already
 * read the new state.
 */
#include "engine/core/AppNotices.h"

#include "engine/core/World.h"

namespace engine {

template <class Hook>
void AppNotices::broadcast(Hook hook) {
    // By index over what was there: a hook may create or destroy components.
    auto& list = world_.components_;
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Checked at each one's turn, so a component that an earlier hook marked for destruction
        // is passed over.
        if (c && c->live_ && !c->destroying()) hook(*c);
    }
}

void AppNotices::pause(bool isPaused) {
    paused_ = isPaused;
    broadcast([&](Component& c) { c.onPause(isPaused); });
    paused.raise(isPaused);
}

void AppNotices::lowMemory() {
    broadcast([](Component& c) { c.onLowMemory(); });
    lowMemoryWarning.raise();
}

void AppNotices::quit() {
    quitting_ = true;
    broadcast([](Component& c) { c.onQuit(); });
    quitting.raise();
}

void AppNotices::pressBack() {
    backPressed_ = true;
    back.raise();
}

}  // namespace engine
