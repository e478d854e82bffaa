#pragma once

namespace engine {

class Transform;

/// Told when a transform's world placement changes (its own values, its parent, or a parent's values).
/// A listener hears once per change after it last read the transform's world values: reading them (or
/// the change stamp) re-arms it.
class TransformListener {
public:
    virtual void OnTransformChanged(Transform& transform) = 0;

protected:
    ~TransformListener() = default;
};

} // namespace engine
