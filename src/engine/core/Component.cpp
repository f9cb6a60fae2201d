/*
 * Connects a component to its World's shared services: routines, delayed calls, destruction and
 * messages by name. Most methods check that the component has a World or an object and then
 * forward to the service with the component as owner, so that its work can be found and cancelled
 * together. The destructor undoes this by cancelling what is pending before the component is
 * unregistered.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace engine {

Component::~Component() {
    // Ended first, so that tokens held by code further up the stack, such as receiveMessage(),
    // read as dead.
    lifetime_.end();
    teardown();
    if (world_) world_->unregisterComponent(*this);
}

// Drops everything that would later call into this component; the null key matches all its delayed
// calls.
void Component::teardown() {
    if (!world_) return;
    if (routineCount_ > 0) world_->routines_.stopAll(*this);
    world_->delayed_.cancel(*this, nullptr);
}

Transform& Component::transform() const {
    return object().transform();
}

// Without a World only the flag is stored. Setting the same value again returns early and causes
// no refresh.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!world_) return;
    world_->touch();
    world_->refresh(*this, false);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::destroy() {
    if (world_) world_->scheduleDestroy(*this);
}

void Component::destroyImmediate() {
    if (world_) world_->destroyNow(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    return launch(std::move(routine), nullptr);
}

RoutineId Component::startKeyedRoutine(const MethodKey& key, Routine routine) {
    return launch(std::move(routine), &key);
}

// Both ways of starting a routine end here; a null key means one without a name to stop it by. A
// refusal gives an empty id: it is logged when there is no object or the object is hidden, and
// silent when the component is already dying. enabled_ is not asked, so a disabled component on an
// active object can still start routines.
RoutineId Component::launch(Routine routine, const MethodKey* key) {
    if (!object_) {
        logMisuse("startRoutine");
        return {};
    }
    if (dying_) return {};
    if (!object_->activeInHierarchy()) {
        spdlog::error("Routine not started: '{}' is hidden ({})", object_->path(), typeid(*this).name());
        return {};
    }
    return world_->routines_.start(*this, std::move(routine), key);
}

void Component::stopKeyedRoutines(const MethodKey& key) {
    if (world_ && routineCount_ > 0) world_->routines_.stopAll(*this, &key);
}

void Component::stopRoutine(RoutineId id) {
    if (world_ && routineCount_ > 0) world_->routines_.stop(id, this);
}

void Component::stopAllRoutines() {
    if (world_ && routineCount_ > 0) world_->routines_.stopAll(*this);
}

bool Component::isRoutineRunning(RoutineId id) const {
    return world_ && routineCount_ > 0 && world_->routines_.isRunning(id, this);
}

void Component::scheduleCall(MethodKey key, std::function<void()> call, float delay, float interval,
                             bool repeat) {
    if (!world_) {
        logMisuse("invoke");
        return;
    }
    // Unlike launch(), this does not ask whether the object is active; only a dying component is
    // refused.
    if (dying_) return;
    world_->delayed_.add(*this, key, std::move(call), delay, interval, repeat);
}

void Component::cancelCall(const MethodKey* key) {
    if (world_) world_->delayed_.cancel(*this, key);
}

bool Component::hasCall(const MethodKey* key) const {
    return world_ && world_->delayed_.has(*this, key);
}

void Component::cancelInvoke() {
    cancelCall(nullptr);
}

bool Component::isInvoking() const {
    return hasCall(nullptr);
}

void Component::addReceiver(std::string name, std::function<bool(const MessageArg&)> call) {
    // A name stands for one method, so registering it again (say in every onEnable) replaces it.
    for (auto& r : receivers_)
        if (r.name == name) {
            r.call = std::move(call);
            return;
        }
    receivers_.push_back({std::move(name), std::move(call)});
}

// Returns how many receivers of that name took the argument and adds those that refused it to
// misfits, which is not reset here.
int Component::receiveMessage(std::string_view name, const MessageArg& arg, int& misfits) {
    int received = 0;
    // By index: a receiver may register more receivers.
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        if (receivers_[i].name != name) continue;
        auto call = receivers_[i].call;  // a copy: the receiver may destroy this component's list
        // Taken before the call, since the receiver may destroy this component. After that only
        // locals and misfits may be touched, so the loop must break before it reads receivers_
        // again.
        Lifetime::Token alive = lifetime_.token();
        if (call(arg))
            ++received;
        else
            ++misfits;
        if (!Lifetime::alive(alive)) break;
    }
    return received;
}

void Component::logMisuse(const char* what) const {
    if (!object_)
        spdlog::error("{}: component {} is not on an object yet (use awake, not the constructor)", what,
                      typeid(*this).name());
    else
        spdlog::error("{}: the method does not belong to {} on '{}'", what, typeid(*this).name(),
                      object_->path());
}

}  // namespace engine
