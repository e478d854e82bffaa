#pragma once

#include "engine/physics/LayerMask.h"

namespace game {

/// Steering weights and limits of a flock, shared by its members. The defaults are those of a newly
/// made asset; the arena's tunables replace them.
struct AIProperties {
    /// Distance from the flock's average position beyond which the centring term applies.
    float FlockCenteringLimit = 0.05f;
    /// Weight of the centring term.
    float FlockCenteringAmt = 0.05f;
    /// Radius within which other members are collision risks.
    float OtherAvoidanceLimit = 0.025f;
    /// Weight of the neighbour term (towards the neighbours' mean; negative pushes away).
    float OtherAvoidanceAmt = -0.5f;
    /// Speed limit of a flocking agent.
    float MaxVelocity = 1.0f;
    /// Below this speed a cursor-following agent counts as stopped.
    float MinVelocity = 0.01f;
    /// Length of the pull towards the cursor (the hero, for balloons).
    float CursorAtrractionAmt = 0.5f;
    /// Kept with the asset; nothing reads it.
    float CursorAvoidanceAmt = 0.25f;
    /// A cursor-following agent farther than this from the cursor asks for a path.
    float CursorFollowOuterRadius = 2.0f;
    /// A cursor-following agent nearer than this retreats.
    float CursorFollowInnerRadius = 1.0f;
    /// An agent on a path asks for a new one when the cursor is this far from the path's end.
    float CursorFollowPathFindingLimit = 2.0f;
    /// Distance at which a waypoint counts as reached.
    float PathFindingStopDistance = 0.05f;
    engine::LayerMask GroundLayers = 0;
    /// Height of the ground probe below the body.
    float SlopeStepOffset = 0.0001f;
    engine::LayerMask ObstacleLayers = 0;
    /// Turn rate of a balloon's visible part, degrees per second.
    float RotationSpeed = 360.0f;
    /// Look-ahead factor of the near obstacle sphere.
    float FWRCollisionNear = 360.0f;
    /// Look-ahead factor of the far obstacle sphere.
    float FWRCollisionFar = 1.0f;
};

} // namespace game
