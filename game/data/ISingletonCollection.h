#pragma once

#include <optional>

namespace game {

/// A persistent single model, or none.
template <typename T> class ISingletonCollection {
public:
    virtual ~ISingletonCollection() = default;
    /// The model, or none.
    virtual std::optional<T> Get() = 0;
    /// The model, or `returnOnDefault` when there is none.
    virtual T GetIfContains(T returnOnDefault) = 0;
    /// Replaces the model.
    virtual void Set(T model) = 0;
    /// Drops the model.
    virtual void Remove() = 0;
    /// Writes the collection to storage now.
    virtual void Save() = 0;
};

} // namespace game
