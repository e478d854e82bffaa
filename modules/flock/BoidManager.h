#pragma once

#include "flock/Boid.h"
#include "kit/AIProperties.h"
#include "kit/FlockRegistry.h"
#include "kit/ObjectPool.h"

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

namespace game {

/// A flock: spawns `_BoidsNum` boids around itself on its first frame and keeps them following the
/// `IVelocityObject` on its own scene object, feeding each one every frame its close flock mates and
/// the flock's averages.
class BoidManager : public ObjectPool<Boid>, public FlockRegistry<Boid> {
public:
    std::int32_t _BoidsNum = 0;
    float _BirthRadius = 3.0f;
    float _BirthInnerRadius = 1.5f;
    /// Given to every boid spawned (by reference: the boids read the manager's copy).
    AIProperties _AIProperties;
    /// Find neighbours through a grid instead of testing every pair; the lists are the same.
    bool _UseSpatialGrid = true;

    /// Registered boids (the pool's own count is of the objects it made).
    using FlockRegistry::Count;
    /// The largest absolute component of the world scale of the pool's parent.
    float ParentScale() const;

    /// A boid from the pool at a random spawn position around the manager.
    Boid& AddBoid();
    /// A boid from the pool at (pos.x, the manager's y, pos.z).
    Boid& AddBoid(const glm::vec3& pos);
    /// Adds boids until `keepNum` are registered, then averages over the added ones.
    void AddBoidsUntil(int keepNum);
    /// Returns a registered boid to the pool; an unknown id is ignored.
    void RemoveBoid(std::int32_t instanceID);
    /// Puts every boid at a new spawn position.
    void RelocateBoids();
    /// x and z each in +-[`_BirthInnerRadius`, `_BirthRadius`], y = 0.
    glm::vec3 GetRandomPosInsideRadius() const;
    /// Waits `delay` seconds of game time, calls `callback`, then ends a frame later.
    engine::Routine WaitAndExec(float delay, std::function<void()> callback);
    using FlockRegistry::UpdateBoidsData;
    /// Refills `self`'s collision risks by testing every other boid of the snapshot.
    void UpdateNeighbours(Boid& self);
    /// Refills every boid's collision risks through the grid, with the lists `UpdateNeighbours` gives.
    void UpdateAllNeighbours();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Boid& Enlist(Boid& boid, const glm::vec3& position);
    IVelocityObject* OwnCursor() const;
};

} // namespace game
