#pragma once

namespace game {

/// A component that an object pool hands out and takes back.
class PoolableObject {
public:
    virtual ~PoolableObject() = default;
    /// Each time the pool hands the object out, after activating it.
    virtual void OnObjectReset() = 0;
    /// Each time the object goes back to the pool, before it is deactivated.
    virtual void OnObjectRecycle() = 0;
};

} // namespace game
