/*
 * Keeps a hash map and its mirror image so that lookup works from either side. Adding and removing
 * change both maps together, which keeps them the same size and each pair present in both
 * directions. The accessors hand out const references to the live maps, not copies.
 */
#pragma once

#include "kit/ITwoWayDictionary.h"

#include "engine/core/Errors.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace game {

namespace detail {

/// Whether a key or value stands for no object: a null pointer or an empty optional.
template <typename T> bool IsNone(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t>) {
        return value == nullptr;
    } else if constexpr (requires { value.has_value(); }) {
        // Chosen for any type with a `has_value` member, such as `std::optional`.
        return !value.has_value();
    } else {
        // Other types have no empty state here, so a key of 0 or an empty string is stored like
        // any other.
        return false;
    }
}

} // namespace detail

/// A one-to-one map kept as two hash maps, one per direction.
template <typename TKey, typename TValue, typename KeyHash = std::hash<TKey>,
          typename ValueHash = std::hash<TValue>>
class TwoWayDictionary : public ITwoWayDictionary<TKey, TValue, KeyHash, ValueHash> {
public:
    using Base = ITwoWayDictionary<TKey, TValue, KeyHash, ValueHash>;
    using typename Base::KeyMapType;
    using typename Base::ValueMapType;

    const KeyMapType& KeyMap() const override { return forward; }
    const ValueMapType& ValueMap() const override { return reverse; }

    /// Adds the pair; a null key or value is ignored; a key or value already there throws `ArgumentError`.
    void Add(const TKey& key, const TValue& value) override {
        if (detail::IsNone(key) || detail::IsNone(value)) {
            return;
        }
        // Both checks come before either insertion, so a throw leaves the two maps unchanged.
        // Adding an existing pair again throws as well, on its key.
        if (forward.contains(key)) {
            throw engine::ArgumentError("An item with the same key has already been added.", "key");
        }
        if (reverse.contains(value)) {
            throw engine::ArgumentError("An item with the same value has already been added.", "value");
        }
        forward.emplace(key, value);
        reverse.emplace(value, key);
    }

    bool RemoveKey(const TKey& key) override {
        auto found = forward.find(key);
        // An unknown key returns false with nothing changed.
        if (found == forward.end() || detail::IsNone(found->second) || !reverse.contains(found->second)) {
            return false;
        }
        // The mirror entry goes first, because erasing `found` destroys the value needed to look
        // it up.
        reverse.erase(found->second);
        forward.erase(found);
        return true;
    }

    bool RemoveValue(const TValue& value) override {
        auto found = reverse.find(value);
        if (found == reverse.end() || detail::IsNone(found->second) || !forward.contains(found->second)) {
            return false;
        }
        // Same order as in `RemoveKey`: `found` still owns the key used here, so its own entry is
        // erased last.
        forward.erase(found->second);
        reverse.erase(found);
        return true;
    }

    void Clear() override {
        forward.clear();
        reverse.clear();
    }

    bool ContainsKey(const TKey& key) const override { return forward.contains(key); }
    bool ContainsValue(const TValue& value) const override { return reverse.contains(value); }
    // Either map would do, as both hold one entry per pair.
    std::size_t Count() const override { return forward.size(); }
    const KeyMapType& GetEnumerator() const override { return forward; }
    const ValueMapType& GetValueEnumerator() const override { return reverse; }

private:
    KeyMapType forward;
    ValueMapType reverse;
};

} // namespace game
