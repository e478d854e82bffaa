#pragma once

#include "engine/core/Transform.h"
#include "engine/core/TransformBlock.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

/// Where a scene keeps its objects' transforms: in blocks of `TransformBlock::Capacity`, in creation
/// order, each block fronted by the world caches of its transforms. A transform never moves while it
/// lives.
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
    struct FreeBlock {
        void operator()(TransformBlock* block) const;
    };

    std::vector<std::unique_ptr<TransformBlock, FreeBlock>> blocks;
    std::vector<std::byte*> freed;
    std::size_t used = 0;
};

} // namespace engine
