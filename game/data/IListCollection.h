#pragma once

#include <vector>

namespace game {

/// A persistent list of models.
template <typename T> class IListCollection {
public:
    virtual ~IListCollection() = default;
    /// The model at `i`; out of range fails with `ArgumentOutOfRangeError`.
    virtual T Get(int i) = 0;
    virtual std::vector<T> GetAll() = 0;
    virtual void Append(T model) = 0;
    virtual void Prepend(T model) = 0;
    virtual void Insert(int i, T model) = 0;
    virtual void RemoveAt(int i) = 0;
    /// Removes the first model equal to `model`.
    virtual void Remove(const T& model) = 0;
    virtual void ClearAll() = 0;
    /// Writes the collection to storage now.
    virtual void Save() = 0;
};

} // namespace game
