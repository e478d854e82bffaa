#pragma once

#include "engine/core/Transform.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

/// Where a scene keeps its objects' transforms: side by side in blocks, in creation order, so that
/// reading many transforms walks memory at an even stride instead of hopping between heap objects.
/// A transform never moves while it lives.
class TransformStore {
public:
    TransformStore() = default;
    TransformStore(const TransformStore&) = delete;
    TransformStore& operator=(const TransformStore&) = delete;

    /// A new transform of `owner`, in the most recently freed place or the next new one.
    Transform& Create(SceneObject& owner);
    /// Ends `transform` and frees its place.
    void Destroy(Transform& transform);

private:
    static constexpr std::size_t BlockSize = 256;
    struct alignas(Transform) Cell {
        std::byte bytes[sizeof(Transform)];
    };

    std::vector<std::unique_ptr<Cell[]>> blocks;
    std::vector<Cell*> freed;
    std::size_t used = 0;
};

} // namespace engine
