#pragma once

namespace game {

/// A persistent bag of values by key. Its typed `GetValue<E>` and `SetValue<E>` are templates of the
/// implementing class, since C++ has no virtual templates.
class IJsonCollection {
public:
    virtual ~IJsonCollection() = default;
    /// Empties the whole collection.
    virtual void Remove() = 0;
    /// Writes the collection to storage now.
    virtual void Save() = 0;
};

} // namespace game
