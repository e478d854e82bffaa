#pragma once

#include "kit/FlockNeighbours.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

/// What a flock's manager keeps of its members: the registry by instance id of their scene objects, a
/// snapshot of the live ones in id order (rebuilt on demand once the registry changed), the flock's
/// averages and the neighbour search over the snapshot. A `Member` is a component with a `Velocity`
/// and the `OtherCollisionRisks` the neighbour search fills.
template <typename Member> class FlockRegistry {
public:
    /// The snapshot, in instance-id order.
    const std::vector<Member*>& AllBoids() const { return boidsList; }
    /// Registered members, live or not.
    std::size_t Count() const { return boids.size(); }
    const glm::vec3& AvgVelocity() const { return avgVelocity; }
    const glm::vec3& AvgPosition() const { return avgPosition; }

protected:
    /// Registers `member` under its scene object's id (replacing an earlier entry) and marks the registry
    /// changed.
    void Register(Member& member) {
        boids[member.GetSceneObject().InstanceId()] = &member;
        isDataDirty = true;
    }

    /// Forgets the member registered under `instanceID`, handing it to `release` first while it lives;
    /// an unknown id is ignored.
    template <typename Release> void Unregister(std::int32_t instanceID, Release&& release) {
        auto found = boids.find(instanceID);
        if (found == boids.end()) {
            return;
        }
        if (Member* member = found->second.Get()) {
            release(*member);
        }
        boids.erase(found);
        isDataDirty = true;
    }

    /// The snapshot from the registry.
    void UpdateBoidsData() {
        boidsList.clear();
        for (const auto& [id, member] : boids) {
            if (Member* live = member.Get()) {
                boidsList.push_back(live);
            }
        }
        isDataDirty = false;
    }

    /// The averages over every live registered member, snapshot or not (a wave just added is not in it
    /// yet); kept when there is none.
    void AverageRegistered() {
        glm::vec3 sumVel(0.0f);
        glm::vec3 sumPos(0.0f);
        std::size_t live = 0;
        for (const auto& [id, member] : boids) {
            if (const Member* present = member.Get()) {
                sumVel += present->Velocity;
                sumPos += present->GetTransform().Position();
                ++live;
            }
        }
        if (live == 0) {
            return;
        }
        avgVelocity = sumVel / static_cast<float>(live);
        avgPosition = sumPos / static_cast<float>(live);
    }

    /// The averages from sums over every registered member, divided by the registry's count; kept when it
    /// is empty.
    void CalculateAvgs(const glm::vec3& sumVel, const glm::vec3& sumPos) {
        if (boids.empty()) {
            return;
        }
        const auto count = static_cast<float>(boids.size());
        avgVelocity = sumVel / count;
        avgPosition = sumPos / count;
    }

    /// The averages over the snapshot; kept when it is empty.
    void AverageSnapshot() {
        if (boidsList.empty()) {
            return;
        }
        glm::vec3 sumVel(0.0f);
        glm::vec3 sumPos(0.0f);
        for (const Member* member : boidsList) {
            sumVel += member->Velocity;
            sumPos += member->GetTransform().Position();
        }
        const auto count = static_cast<float>(boidsList.size());
        avgVelocity = sumVel / count;
        avgPosition = sumPos / count;
    }

    std::map<std::int32_t, engine::Ref<Member>> boids;
    std::vector<Member*> boidsList;
    glm::vec3 avgVelocity{0.0f};
    glm::vec3 avgPosition{0.0f};
    bool isDataDirty = false;
    FlockNeighbours neighbours;
};

} // namespace game
