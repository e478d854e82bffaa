#pragma once

#include "kit/SpatialGrid.h"

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

/// The neighbour search a flock's manager runs every frame: each member's `OtherCollisionRisks` become
/// the positions of the other members nearer than a limit, in the members' order. A `Member` offers
/// `GetTransform()` and a `std::vector<glm::vec3> OtherCollisionRisks`. The grid keeps its buffers between
/// frames, so a flock of steady size allocates nothing.
class FlockNeighbours {
public:
    /// Refills `self`'s risks by testing every other member of `members`.
    template <typename Member>
    static void UpdateOne(Member& self, const std::vector<Member*>& members, float limit) {
        self.OtherCollisionRisks.clear();
        const glm::vec3 selfPosition = self.GetTransform().Position();
        for (Member* other : members) {
            if (other == &self) {
                continue;
            }
            const glm::vec3 otherPosition = other->GetTransform().Position();
            if (SpatialGrid::IsNear(selfPosition, otherPosition, limit)) {
                self.OtherCollisionRisks.push_back(otherPosition);
            }
        }
    }

    /// Rebuilds the grid over the members' positions, for `UpdateAll`'s lists or `SumNear`'s sums.
    template <typename Member> void Build(const std::vector<Member*>& members, float limit) {
        positions.clear();
        for (Member* member : members) {
            positions.push_back(member->GetTransform().Position());
        }
        grid.Build(positions, limit);
    }

    /// The count and offset sum of the members near member `index` of the last build, without lists.
    NearSum SumNear(std::size_t index) const { return grid.SumNear(index); }
    /// The members' positions at the last build.
    std::span<const glm::vec3> Positions() const { return positions; }

    /// Refills every member's risks through a grid over the members' positions, with the lists
    /// `UpdateOne` gives.
    template <typename Member> void UpdateAll(const std::vector<Member*>& members, float limit) {
        Build(members, limit);
        for (std::size_t i = 0; i < members.size(); ++i) {
            std::vector<glm::vec3>& risks = members[i]->OtherCollisionRisks;
            risks.clear();
            grid.Query(positions[i], static_cast<int>(i), nearIndices);
            if (risks.capacity() < nearIndices.size()) {
                // One step with room to spare while a crowd packs, not a doubling per few risks.
                risks.reserve(2 * nearIndices.size());
            }
            for (std::int32_t j : nearIndices) {
                risks.push_back(positions[static_cast<std::size_t>(j)]);
            }
        }
    }

private:
    SpatialGrid grid;
    std::vector<glm::vec3> positions;
    std::vector<std::int32_t> nearIndices;
};

} // namespace game
