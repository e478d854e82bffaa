#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace game {

/// A one-to-one map that can be looked up from either side.
template <typename TKey, typename TValue, typename KeyHash = std::hash<TKey>,
          typename ValueHash = std::hash<TValue>>
class ITwoWayDictionary {
public:
    using KeyMapType = std::unordered_map<TKey, TValue, KeyHash>;
    using ValueMapType = std::unordered_map<TValue, TKey, ValueHash>;

    virtual ~ITwoWayDictionary() = default;

    /// Key to value.
    virtual const KeyMapType& KeyMap() const = 0;
    /// Value to key.
    virtual const ValueMapType& ValueMap() const = 0;
    /// Adds the pair; throws when the key or the value is already there.
    virtual void Add(const TKey& key, const TValue& value) = 0;
    /// Removes the pair of `key`; false when there is none.
    virtual bool RemoveKey(const TKey& key) = 0;
    /// Removes the pair of `value`; false when there is none.
    virtual bool RemoveValue(const TValue& value) = 0;
    virtual void Clear() = 0;
    virtual bool ContainsKey(const TKey& key) const = 0;
    virtual bool ContainsValue(const TValue& value) const = 0;
    virtual std::size_t Count() const = 0;
    /// The (key, value) pairs.
    virtual const KeyMapType& GetEnumerator() const = 0;
    /// The (value, key) pairs.
    virtual const ValueMapType& GetValueEnumerator() const = 0;
};

} // namespace game
