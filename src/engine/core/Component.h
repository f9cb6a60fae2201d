#pragma once
// Component: a piece of behaviour on an Object, called by the World at fixed points of its life.
//
// Life cycle, in this order (each at most once unless said):
//   awake()       when it first stands on an active object: at add<T>() or when the object is
//                 first shown. Objects built by a scene or template builder awake once the whole
//                 build is done, so awake sees every field the builder set.
//   onEnable()    right after awake, and every time it becomes active and enabled again.
//   start()       in the start phase of the first frame in which it is active and enabled,
//                 before its first update. One made during a frame's update starts next frame.
//   update()      every frame, in the update phase, once started, while active and enabled.
//   lateUpdate()  every frame after routines, delayed calls and tweens have run.
//   onDisable()   when it stops being active and enabled (hidden, disabled, or destroyed).
//   onDestroy()   once, when it goes (if it was ever awake); after onDisable.
//   onPause(bool), onLowMemory(), onQuit(): application notices, to every active and enabled
//                 component in creation order (see AppNotices).
// A frame runs: start phase, update, delayed calls, routines, tweens, lateUpdate, then the end of
// frame (pending destruction, then scene loads and unloads). A component hidden, disabled or
// marked for destruction during a frame gets no further update or lateUpdate in it (and one marked
// for destruction no further routine steps or delayed calls); components are destroyed safely in
// the middle of any phase.
//
// Everything a component starts belongs to it and ends with it: routines (also when its object is
// hidden), delayed calls, message handlers, event subscriptions and tween callbacks. Set a
// component up in awake(), not in its constructor: object() is there only once it is added.
#include <cassert>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Message.h"
#include "engine/core/MethodKey.h"
#include "engine/core/Routine.h"

namespace engine {

class DrawComponent;
class Object;
class Transform;
class World;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const {
        assert(object_ && "a component has no object before add<T>() returns; use awake()");
        return *object_;
    }
    Transform& transform() const;
    World& world() const {
        assert(world_ && "a component has no world before add<T>() returns; use awake()");
        return *world_;
    }
    const Lifetime& lifetime() const { return lifetime_; }
    // This component as something the scene walk draws, or null. The walk asks every component of
    // every object each frame, and a dynamic_cast there was most of a large board's frame.
    DrawComponent* asDrawComponent() const { return draw_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // At the end of the frame (outside a frame: of the next one), or now.
    void destroy();
    void destroyImmediate();
    bool destroying() const { return destroyPending_ || dying_; }

    // Routines (see Routine.h). Starting one on a hidden object is refused and logged.
    RoutineId startRoutine(Routine routine);
    // The same, remembering which method made it, so that it can be stopped by that method (every
    // routine of this component made by it): startRoutine(&Shop::AutoScroll), stopRoutine(&Shop::AutoScroll).
    template <class T, class... P, class... A>
    RoutineId startRoutine(Routine (T::*method)(P...), A&&... args);
    template <class T, class... P>
    void stopRoutine(Routine (T::*method)(P...));
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;

    // Delayed and repeating calls of this component's own methods, in game (scaled) seconds,
    // run in the delayed-call phase. They keep running while the object is hidden or the
    // component disabled, and end with the component. A method is found again, to cancel or
    // ask about it, by the same member pointer.
    template <class T>
    void invoke(void (T::*method)(), float delaySeconds);
    template <class T>
    void invokeRepeating(void (T::*method)(), float delaySeconds, float intervalSeconds);
    template <class T>
    void cancelInvoke(void (T::*method)());
    void cancelInvoke();
    template <class T>
    bool isInvoking(void (T::*method)()) const;
    bool isInvoking() const;

    // Registers `method` as this component's receiver of the message `name` (see
    // Object::sendMessage). The method takes nothing (and ignores any argument) or one of text
    // (std::string, const std::string&, std::string_view), int, float (also fed by an int) or bool.
    template <class T>
    void handleMessage(std::string name, void (T::*method)());
    template <class T, class A>
    void handleMessage(std::string name, void (T::*method)(A));

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onLowMemory() {}
    virtual void onQuit() {}

    // The waits of routines, so that member routines read `co_await seconds(1)`.
    static NextFrame nextFrame() { return {}; }
    static GameSeconds seconds(float s) { return {s}; }
    static RealSeconds realSeconds(float s) { return {s}; }

  private:
    friend class Object;
    friend class World;
    friend class detail::RoutineRunner;
    friend class AppNotices;
    friend class DrawComponent;

    struct MessageReceiver {
        std::string name;
        std::function<bool(const MessageArg&)> call;  // false: the argument does not fit
    };
    // Answers how many receivers there were; `misfits` counts those that refused the argument.
    int receiveMessage(std::string_view name, const MessageArg& arg, int& misfits);

    template <class T>
    T* self(const char* what);
    RoutineId startKeyedRoutine(const MethodKey& key, Routine routine);
    RoutineId launch(Routine routine, const MethodKey* key);
    void stopKeyedRoutines(const MethodKey& key);
    void scheduleCall(MethodKey key, std::function<void()> call, float delay, float interval, bool repeat);
    void cancelCall(const MethodKey* key);
    bool hasCall(const MethodKey* key) const;
    void addReceiver(std::string name, std::function<bool(const MessageArg&)> call);
    void logMisuse(const char* what) const;
    void teardown();  // stops routines and delayed calls; called before the memory goes

    Object* object_ = nullptr;
    DrawComponent* draw_ = nullptr;  // set by DrawComponent's constructor
    World* world_ = nullptr;
    std::size_t slot_ = 0;  // index in the World's list of components
    int routineCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;  // awake has run and onDestroy is still owed
    bool live_ = false;    // onEnable has run without a matching onDisable
    bool started_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;
    std::vector<MessageReceiver> receivers_;
    Lifetime lifetime_;
};

template <class T>
T* Component::self(const char* what) {
    static_assert(std::is_base_of_v<Component, T>, "the method must belong to a component");
    T* t = dynamic_cast<T*>(this);
    if (!t) logMisuse(what);
    return t;
}

template <class T, class... P, class... A>
RoutineId Component::startRoutine(Routine (T::*method)(P...), A&&... args) {
    T* t = self<T>("startRoutine");
    if (!t) return {};
    return startKeyedRoutine(MethodKey::of(method), (t->*method)(std::forward<A>(args)...));
}

template <class T, class... P>
void Component::stopRoutine(Routine (T::*method)(P...)) {
    stopKeyedRoutines(MethodKey::of(method));
}

template <class T>
void Component::invoke(void (T::*method)(), float delaySeconds) {
    if (T* t = self<T>("invoke"))
        scheduleCall(
            MethodKey::of(method), [t, method] { (t->*method)(); }, delaySeconds, 0, false);
}

template <class T>
void Component::invokeRepeating(void (T::*method)(), float delaySeconds, float intervalSeconds) {
    if (T* t = self<T>("invokeRepeating"))
        scheduleCall(
            MethodKey::of(method), [t, method] { (t->*method)(); }, delaySeconds, intervalSeconds, true);
}

template <class T>
void Component::cancelInvoke(void (T::*method)()) {
    MethodKey key = MethodKey::of(method);
    cancelCall(&key);
}

template <class T>
bool Component::isInvoking(void (T::*method)()) const {
    MethodKey key = MethodKey::of(method);
    return hasCall(&key);
}

template <class T>
void Component::handleMessage(std::string name, void (T::*method)()) {
    if (T* t = self<T>("handleMessage"))
        addReceiver(std::move(name), [t, method](const MessageArg&) {
            (t->*method)();
            return true;
        });
}

template <class T, class A>
void Component::handleMessage(std::string name, void (T::*method)(A)) {
    using V = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view> ||
                      std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool>,
                  "a message carries text, int, float or bool");
    T* t = self<T>("handleMessage");
    if (!t) return;
    addReceiver(std::move(name), [t, method](const MessageArg& arg) {
        if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
            if (auto* s = std::get_if<std::string>(&arg)) return (t->*method)(*s), true;
        } else if constexpr (std::is_same_v<V, float>) {
            if (auto* f = std::get_if<float>(&arg)) return (t->*method)(*f), true;
            if (auto* i = std::get_if<int>(&arg)) return (t->*method)(static_cast<float>(*i)), true;
        } else {
            if (auto* v = std::get_if<V>(&arg)) return (t->*method)(*v), true;
        }
        return false;
    });
}

}  // namespace engine
