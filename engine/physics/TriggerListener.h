#pragma once

namespace engine {

class Collider;

/// Implemented by components that want to hear about trigger overlaps of their object's colliders.
/// A pair counts when at least one side is a trigger and at least one side's object has a `Rigidbody`;
/// the physics step reports it to components on both objects.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;

    /// `other` began to overlap one of this object's colliders in the last physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// `other` still overlaps, once per physics step.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// `other` no longer overlaps (it moved away or was disabled).
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

} // namespace engine
