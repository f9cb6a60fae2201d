#pragma once
// Handle<T>: a reference to an Object, Component or Scene that may be kept across frames.
//
// It reads as empty (get() == nullptr, false in a test) once its target is gone, whoever made
// it go. Copying costs a reference count; two handles are equal when they were made from the
// same target, also after it is gone. Hold a Handle, never a raw pointer, for longer than the
// current call.
#include <cassert>
#include <cstddef>
#include <functional>

#include "engine/core/Lifetime.h"

namespace engine {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && HasLifetime<U> Handle(U* target)
        : target_(target), token_(target ? target->lifetime().token() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && HasLifetime<U> Handle(U& target) : Handle(&target) {}
    // A handle to a base class or a derived one shares the token of the same target.
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : target_(other.target_), token_(other.token_) {}

    T* get() const { return Lifetime::alive(token_) ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        assert(get() && "Handle used after its target was gone");
        return get();
    }
    T& operator*() const { return *operator->(); }
    void reset() { *this = Handle(); }

    // Same target, gone or not. A handle that never had a target equals only another such.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return token_ == other.token_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const void* identity() const { return token_.get(); }

  private:
    template <class>
    friend class Handle;
    T* target_ = nullptr;
    Lifetime::Token token_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    size_t operator()(const engine::Handle<T>& h) const noexcept {
        return std::hash<const void*>()(h.identity());
    }
};
