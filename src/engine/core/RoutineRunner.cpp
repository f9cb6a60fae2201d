/*
 * Runs started routines from a list of records: start pushes one and runs it to its first wait,
 * and resumeDue later resumes those whose wait is over. Control goes through run, which resumes
 * the innermost frame; the awaiters in Routine.cpp move leaf as nested routines begin and end. A
 * record on the call stack is only orphaned, and the function that called run releases it
 * afterwards. Releasing empties a slot, and resumeDue closes the gaps at its end, so indexes hold
 * during its loop.
 */
#include "engine/core/RoutineRunner.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine::detail {

RoutineRunner::~RoutineRunner() {
    for (auto& r : records_)
        if (r && r->top) r->top.destroy();
}

RoutineId RoutineRunner::start(Component& owner, Routine routine, const MethodKey* key) {
    if (routine.done()) return {};
    auto record = std::make_unique<RoutineRecord>();
    if (key) record->key = *key;
    record->runner = this;
    record->owner = &owner;
    record->id = RoutineId{nextId_++};
    // Takes the frame out of the parameter, whose destructor would otherwise destroy it on return;
    // from here release does that.
    record->top = std::exchange(routine.handle_, {});
    record->top.promise().record = record.get();
    record->leaf = record->top;
    RoutineRecord& r = *record;
    records_.push_back(std::move(record));
    ++owner.routineCount_;
    std::size_t index = records_.size() - 1;
    RoutineId id = r.id;
    run(r);
    if (r.finished || r.stopRequested) {
        // records_ may have grown while it ran; find it again by id.
        for (std::size_t i = index; i < records_.size(); ++i)
            if (records_[i] && records_[i]->id == id) release(i);
        return {};
    }
    return id;
}

void RoutineRunner::run(RoutineRecord& r) {
    r.running = true;
    // One resume can cross several frames: a child that ends hands control straight to the routine
    // awaiting it.
    r.leaf.resume();
    r.running = false;
    // A nested error is rethrown in its parent, so what nobody caught ends up in top. An orphaned
    // record has no owner left to name, so its error goes unlogged.
    if (r.finished && r.owner && r.top.promise().error) {
        try {
            std::rethrow_exception(r.top.promise().error);
        } catch (const std::exception& e) {
            spdlog::error("Routine of {} on '{}' failed: {}", typeid(*r.owner).name(),
                          r.owner->object().path(), e.what());
        } catch (...) {
            spdlog::error("Routine of {} on '{}' failed", typeid(*r.owner).name(), r.owner->object().path());
        }
    }
}

void RoutineRunner::release(std::size_t index) {
    auto& r = records_[index];
    if (!r) return;
    // orphan has already taken its record off the count and cleared owner, so nothing is counted
    // down twice.
    if (r->owner) --r->owner->routineCount_;
    r->top.destroy();
    r.reset();
}

RoutineRecord* RoutineRunner::find(RoutineId id) const {
    for (auto& r : records_)
        if (r && r->id == id) return r.get();
    return nullptr;
}

void RoutineRunner::stop(RoutineId id, const Component* owner) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        auto& r = records_[i];
        if (!r || r->id != id || r->owner != owner) continue;
        if (r->running)
            orphan(*r);  // on the call stack: torn down when it next waits
        else
            release(i);
        return;
    }
}

void RoutineRunner::stopAll(const Component& owner, const MethodKey* key) {
    // routineCount_ lets the scan end as soon as the owner has no routines left.
    for (std::size_t i = 0; i < records_.size() && owner.routineCount_ > 0; ++i) {
        auto& r = records_[i];
        if (!r || r->owner != &owner || (key && r->key != *key)) continue;
        if (r->running)
            orphan(*r);
        else
            release(i);
    }
}

void RoutineRunner::orphan(RoutineRecord& r) {
    // The owner may be gone by the time the frame can be torn down, so let go of it now.
    r.stopRequested = true;
    if (r.owner) --r.owner->routineCount_;
    r.owner = nullptr;
}

bool RoutineRunner::isRunning(RoutineId id, const Component* owner) const {
    RoutineRecord* r = find(id);
    return r && r->owner == owner && !r->finished && !r->stopRequested;
}

std::size_t RoutineRunner::count() const {
    std::size_t n = 0;
    for (auto& r : records_) n += r && !r->finished && !r->stopRequested;
    return n;
}

bool RoutineRunner::membersAlive(const RoutineRecord& r) const {
    // Walks from the innermost routine out to top; one dead member is enough to fail the chain.
    for (Routine::CoHandle h = r.leaf; h; h = h.promise().parent)
        if (h.promise().self && !Lifetime::alive(h.promise().self)) return false;
    return true;
}

bool RoutineRunner::due(const RoutineRecord& r) const {
    const RoutineWait& w = r.leaf.promise().wait;
    // A wait begun in frame 10 is first looked at in frame 11, even for seconds(0).
    if (time_.frameCount <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return time_.time >= w.until;
        case RoutineWait::Kind::RealTime:
            return time_.realtime >= w.until;
        case RoutineWait::Kind::Poll:
            return !w.poll || w.poll();
        // A parent awaiting a child is resumed by that child's end, not from here.
        case RoutineWait::Kind::Child:
        case RoutineWait::Kind::None:
            return false;
    }
    return false;
}

void RoutineRunner::resumeDue() {
    // Routines started while this runs have run to their first wait already and wait for a later frame.
    std::size_t n = records_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRecord* r = records_[i].get();
        // owner is null only after orphan, which also sets stopRequested, so that test must come
        // before owner is followed.
        if (!r || r->running || r->finished || r->stopRequested || r->owner->destroying()) continue;
        // A nested routine of another component that has gone takes the whole chain with it.
        if (!membersAlive(*r)) {
            release(i);
            continue;
        }
        if (!due(*r)) continue;
        run(*r);
        // Looked up again by index because the routine may have started others and made records_
        // reallocate.
        if (records_[i] && (records_[i]->finished || records_[i]->stopRequested)) release(i);
    }
    std::erase_if(records_, [](const auto& r) { return !r; });
}

}  // namespace engine::detail
