#include "engine/core/TransformStore.h"

#include <new>

namespace engine {

static_assert(TransformBlock::CellsOffset % alignof(Transform) == 0);
static_assert(TransformBlock::CellsOffset + TransformBlock::Capacity * sizeof(Transform) <=
                  TransformBlock::Alignment,
              "a block's transforms must fit in its aligned span");

void TransformStore::FreeBlock::operator()(TransformBlock* block) const {
    ::operator delete (block, std::align_val_t{TransformBlock::Alignment});
}

Transform& TransformStore::Create(SceneObject& owner) {
    std::byte* cell = nullptr;
    if (!freed.empty()) {
        cell = freed.back();
        freed.pop_back();
    } else {
        if (used == blocks.size() * TransformBlock::Capacity) {
            void* span =
                ::operator new (TransformBlock::Alignment, std::align_val_t{TransformBlock::Alignment});
            blocks.emplace_back(new (span) TransformBlock);
        }
        cell = blocks.back()->Cells() + used % TransformBlock::Capacity * sizeof(Transform);
        ++used;
    }
    return *new (cell) Transform(owner);
}

void TransformStore::Destroy(Transform& transform) {
    transform.~Transform();
    freed.push_back(reinterpret_cast<std::byte*>(&transform));
}

} // namespace engine
