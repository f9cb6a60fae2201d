#pragma once
// AppNotices: what happens to the application as a whole, told to every part of the game.
//
// pause(bool), lowMemory() and quit() first call the matching hook (onPause, onLowMemory, onQuit)
// of every active and enabled component in creation order, then raise the matching event. The
// back key (the desktop's Esc, a device's back button) is raised by the input layer through
// pressBack(): it raises `back` and is seen by backPressedThisFrame() until the frame ends.
#include <cstdint>

#include "engine/core/Event.h"

namespace engine {

class World;

class AppNotices {
  public:
    explicit AppNotices(World& world) : world_(world) {}
    AppNotices(const AppNotices&) = delete;
    AppNotices& operator=(const AppNotices&) = delete;

    void pause(bool paused);
    void lowMemory();
    void quit();
    void pressBack();

    bool isPaused() const { return paused_; }
    bool isQuitting() const { return quitting_; }
    bool backPressedThisFrame() const { return backPressed_; }

    Event<bool> paused;
    Event<> lowMemoryWarning;
    Event<> quitting;
    Event<> back;

  private:
    friend class World;
    void endFrame() { backPressed_ = false; }
    template <class Hook>
    void broadcast(Hook hook);

    World& world_;
    bool paused_ = false;
    bool quitting_ = false;
    bool backPressed_ = false;
};

}  // namespace engine
