#pragma once
// MethodKey: a member function pointer made comparable, so that "the call to this method" can be
// cancelled, unsubscribed or found again by the same pointer it was made with.
//
// Two keys are equal when they come from the same pointer-to-member type and the same bits; the
// type is part of the key because two classes' first virtual methods have the same bits.
#include <array>
#include <cstring>
#include <typeindex>

namespace engine {

class MethodKey {
  public:
    template <class M, class C>
    static MethodKey of(M C::*method) {
        static_assert(sizeof(method) <= kBytes, "member function pointers are two words on this compiler");
        MethodKey key(typeid(method));
        std::memcpy(key.bits_.data(), &method, sizeof(method));
        return key;
    }

    bool operator==(const MethodKey& other) const = default;

  private:
    static constexpr std::size_t kBytes = 2 * sizeof(void*);
    explicit MethodKey(std::type_index type) : type_(type) {}
    std::type_index type_;
    std::array<unsigned char, kBytes> bits_{};
};

}  // namespace engine
