#pragma once
// Test helpers: a component that writes its life cycle into a shared log, and a frame length
// that floats add up exactly (so times in tests compare with ==).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace enginetest {

inline constexpr float kFrame = 1.0f / 64;

using Log = std::vector<std::string>;

class Recorder : public engine::Component {
  public:
    Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

    // Run inside update, once, then cleared: lets a test act in the middle of a frame.
    std::function<void()> onUpdate;

  protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onLowMemory() override { note("lowmemory"); }
    void onQuit() override { note("quit"); }

  private:
    void note(const char* what) { log_.push_back(name_ + ":" + what); }
    Log& log_;
    std::string name_;
};

}  // namespace enginetest
