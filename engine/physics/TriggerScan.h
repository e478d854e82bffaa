#pragma once

#include "engine/physics/TriggerTracker.h"

#include <vector>

namespace engine {

class Collider;
class PhysicsQueries;
class Rigidbody;

/// Finds each step's trigger overlaps and reports them (see `TriggerTracker`). Triggers and static
/// colliders never move into each other, so it looks only at what the colliders of rigid bodies touch.
class TriggerScan {
public:
    TriggerScan();

    /// After a step: the overlaps of the colliders `bodies` carry, as trigger calls.
    void Update(const std::vector<Rigidbody*>& bodies, PhysicsQueries& queries);

private:
    TriggerTracker tracker;
    std::vector<Collider*> bodyColliders;
    std::vector<Collider*> overlaps;
};

} // namespace engine
