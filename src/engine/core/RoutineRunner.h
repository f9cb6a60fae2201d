#pragma once
// RoutineRunner: the World's list of started routines, resumed once a frame when their wait is
// over. Engine-internal: components go through startRoutine / stopRoutine.
//
// Invariants: a record's frame is destroyed exactly once, never while it is on the call stack
// (`running`); a record belongs to one live component, whose routineCount_ counts it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MethodKey.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
class Component;
}

namespace engine::detail {

struct RoutineRecord {
    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    RoutineId id;
    std::optional<MethodKey> key;
    Routine::CoHandle top;
    Routine::CoHandle leaf;  // the innermost routine of a nested chain: the one that waits
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    const Time& time() const { return time_; }

    // Runs the routine to its first wait. Answers an empty id when it ended there already.
    // `key`: the method that made it, for stopping by method.
    RoutineId start(Component& owner, Routine routine, const MethodKey* key = nullptr);
    void stop(RoutineId id, const Component* owner);
    // key null: every routine of the owner.
    void stopAll(const Component& owner, const MethodKey* key = nullptr);
    bool isRunning(RoutineId id, const Component* owner) const;
    std::size_t count() const;

    // The routine phase of a frame.
    void resumeDue();

  private:
    bool due(const RoutineRecord& record) const;
    bool membersAlive(const RoutineRecord& record) const;
    void run(RoutineRecord& record);
    void release(std::size_t index);
    void orphan(RoutineRecord& record);
    RoutineRecord* find(RoutineId id) const;

    const Time& time_;
    std::vector<std::unique_ptr<RoutineRecord>> records_;  // null slots are released records
    std::uint64_t nextId_ = 1;
};

}  // namespace engine::detail
