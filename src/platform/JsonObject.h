#pragma once
// The members of a JSON object: kept in the order they were read or inserted (saved files depend
// on it) and found through a hash, so reading an object of n keys costs about n steps, not n
// squared. A hashed ordered map does the work; this class only fits it to what the JSON library
// asks of an object type: a key comparison it can name, and iterators whose values can be changed
// in place (the map's own iterators hand out every member as constant, to guard its keys).
#include <tsl/ordered_map.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Both take any text, so a member is found by a string_view without making a string first.
struct JsonKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
struct JsonKeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

template <class Key, class T, class IgnoredLess, class Allocator>
using JsonObjectMap = tsl::ordered_map<
    Key, T, JsonKeyHash, JsonKeyEqual,
    typename std::allocator_traits<Allocator>::template rebind_alloc<std::pair<Key, T>>,
    std::vector<std::pair<Key, T>,
                typename std::allocator_traits<Allocator>::template rebind_alloc<std::pair<Key, T>>>>;

template <class Key, class T, class IgnoredLess, class Allocator>
class JsonObject : public JsonObjectMap<Key, T, IgnoredLess, Allocator> {
    using Base = JsonObjectMap<Key, T, IgnoredLess, Allocator>;

  public:
    // Named by the JSON library to decide which key types it may look members up with.
    using key_compare = std::equal_to<>;
    using value_type = std::pair<Key, T>;

    // The map's iterator with its member writable. Keys are never changed through it: the JSON
    // library changes values only, as it does with any object type.
    class iterator {
      public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::pair<Key, T>;
        using difference_type = std::ptrdiff_t;
        using pointer = value_type*;
        using reference = value_type&;

        iterator() = default;
        iterator(typename Base::iterator it) : it_(it) {}
        operator typename Base::const_iterator() const { return it_; }
        // The members live in a vector of non-constant pairs: only the map's view of them is const.
        reference operator*() const { return const_cast<reference>(*it_); }
        pointer operator->() const { return &**this; }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++it_;
            return old;
        }
        iterator& operator--() {
            --it_;
            return *this;
        }
        iterator operator--(int) {
            iterator old = *this;
            --it_;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.it_ == b.it_; }
        typename Base::iterator base() const { return it_; }

      private:
        typename Base::iterator it_{};
    };
    using const_iterator = typename Base::const_iterator;

    using Base::Base;

    iterator begin() noexcept { return Base::begin(); }
    iterator end() noexcept { return Base::end(); }
    const_iterator begin() const noexcept { return Base::begin(); }
    const_iterator end() const noexcept { return Base::end(); }

    template <class K>
    iterator find(const K& key) {
        return Base::find(key);
    }
    template <class K>
    const_iterator find(const K& key) const {
        return Base::find(key);
    }

    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        auto [it, added] = Base::emplace(std::forward<Args>(args)...);
        return {it, added};
    }

    std::pair<iterator, bool> insert(const value_type& member) {
        auto [it, added] = Base::insert(member);
        return {it, added};
    }
    std::pair<iterator, bool> insert(value_type&& member) {
        auto [it, added] = Base::insert(std::move(member));
        return {it, added};
    }
    template <class InputIt>
    void insert(InputIt first, InputIt last) {
        Base::insert(first, last);
    }

    iterator erase(iterator at) { return Base::erase(at.base()); }
    iterator erase(iterator first, iterator last) { return Base::erase(first.base(), last.base()); }
    template <class K>
    std::size_t erase(const K& key) {
        return Base::erase(key);
    }
};

}  // namespace platform
