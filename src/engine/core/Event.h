#pragma once
// Event<Args...>: a list of handlers, each tied to an owner, called in the order they came.
//
//   event.subscribe(this, &Piece::OnDragEnd);     // never twice: a second time changes nothing
//   event.unsubscribe(this, &Piece::OnDragEnd);
//   event.raise(args...);
//
// A subscription ends by unsubscribe or when its owner (a Component, an Object, or any Lifetime)
// goes; nobody has to unsubscribe in onDestroy. A raise calls the handlers subscribed when it
// began: one unsubscribed during the raise still runs in it, one subscribed during it does not,
// and one whose owner is destroyed during it does not. Handlers may raise the event again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/MethodKey.h"

namespace engine {

struct SubscriptionId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SubscriptionId&) const = default;
};

template <class... Args>
class Event {
  public:
    // The method may belong to a base class of the owner.
    template <class T, class C>
    void subscribe(T* owner, void (C::*method)(Args...)) {
        static_assert(HasLifetime<T> && std::is_base_of_v<C, T>,
                      "the owner is a component (or has a lifetime)");
        if (!owner) return;
        MethodKey key = MethodKey::of(method);
        if (findMember(owner, key)) return;
        add({owner->lifetime().token(), owner, key, next_++,
             [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }});
    }

    template <class T, class C>
    void unsubscribe(T* owner, void (C::*method)(Args...)) {
        MethodKey key = MethodKey::of(method);
        removeIf([&](const Sub& s) { return s.owner == owner && s.key == key; });
    }

    // A plain callable, for engine internals and tests; it ends with `owner` too.
    SubscriptionId subscribe(const Lifetime& owner, std::function<void(Args...)> handler) {
        SubscriptionId id{next_++};
        add({owner.token(), &owner, std::nullopt, id.value, std::move(handler)});
        return id;
    }
    void unsubscribe(SubscriptionId id) {
        removeIf([&](const Sub& s) { return s.id == id.value; });
    }

    // True when this owner's method is subscribed and the owner lives.
    template <class T, class C>
    bool isSubscribed(const T* owner, void (C::*method)(Args...)) const {
        return findMember(owner, MethodKey::of(method));
    }
    std::size_t size() const {
        std::size_t n = 0;
        if (subs_)
            for (const Sub& s : *subs_) n += Lifetime::alive(s.alive);
        return n;
    }
    void clear() { subs_.reset(); }

    void raise(Args... args) const {
        // The list is copied on write, so this snapshot stays as it is whatever the handlers do.
        std::shared_ptr<const std::vector<Sub>> snapshot = subs_;
        if (!snapshot) return;
        for (const Sub& s : *snapshot)
            if (Lifetime::alive(s.alive)) s.call(args...);
    }

  private:
    struct Sub {
        Lifetime::Token alive;
        const void* owner;
        std::optional<MethodKey> key;
        std::uint64_t id;
        std::function<void(Args...)> call;
    };

    bool findMember(const void* owner, const MethodKey& key) const {
        if (subs_)
            for (const Sub& s : *subs_)
                if (s.owner == owner && s.key == key && Lifetime::alive(s.alive)) return true;
        return false;
    }
    void add(Sub sub) {
        auto next = std::make_shared<std::vector<Sub>>();
        if (subs_)
            for (const Sub& s : *subs_)
                if (Lifetime::alive(s.alive)) next->push_back(s);
        next->push_back(std::move(sub));
        subs_ = std::move(next);
    }
    template <class Pred>
    void removeIf(Pred pred) {
        if (!subs_) return;
        auto next = std::make_shared<std::vector<Sub>>();
        for (const Sub& s : *subs_)
            if (Lifetime::alive(s.alive) && !pred(s)) next->push_back(s);
        subs_ = std::move(next);
    }

    std::shared_ptr<const std::vector<Sub>> subs_;
    std::uint64_t next_ = 1;
};

}  // namespace engine
