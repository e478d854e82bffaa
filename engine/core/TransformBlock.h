#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// The cached world values of a transform other than its matrix.
struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

/// The front of each block of a `TransformStore`: the cached world values of the block's transforms,
/// each kind side by side, so that reading many unchanged transforms streams through a few dense
/// arrays and never touches the transforms themselves. The transforms follow at `CellsOffset`. A block
/// starts at a multiple of `Alignment`, which is larger than the block, so a transform finds its block by
/// masking its own address and its slot by its distance from the first cell.
struct TransformBlock {
    static constexpr std::size_t Capacity = 128;
    static constexpr std::size_t Alignment = std::size_t{1} << 16;

    glm::mat4 matrices[Capacity];
    WorldPose poses[Capacity];
    // Whether a transform's values above are out of date. Stale implies every descendant is stale too,
    // so marking stops at the first stale one.
    bool stale[Capacity];

    static constexpr std::size_t CellsOffset =
        (sizeof(glm::mat4) + sizeof(WorldPose) + sizeof(bool)) * Capacity;

    static TransformBlock& Of(const void* cell) {
        return *reinterpret_cast<TransformBlock*>(reinterpret_cast<std::uintptr_t>(cell) & ~(Alignment - 1));
    }
    std::byte* Cells() { return reinterpret_cast<std::byte*>(this) + CellsOffset; }
};

static_assert(sizeof(TransformBlock) == TransformBlock::CellsOffset);
static_assert(TransformBlock::CellsOffset % 64 == 0);

} // namespace engine
