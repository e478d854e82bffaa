/*
 * Places transforms in aligned blocks and reuses the cells of destroyed ones, the last freed
 * first. A block is added only when no cell is free, and existing blocks stay where they are.
 */
#include "engine/core/TransformStore.h"

#include <new>

namespace engine {

namespace {

constexpr std::size_t BlockBytes = TransformBlock::CellsOffset + TransformBlock::Capacity * sizeof(Transform);

} // namespace

static_assert(TransformBlock::CellsOffset % alignof(Transform) == 0);
static_assert(BlockBytes <= TransformBlock::Alignment, "a block must fit below the next aligned address");

// Returns the memory with the alignment it was allocated with; it runs no transform's destructor.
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
            void* memory = ::operator new (BlockBytes, std::align_val_t{TransformBlock::Alignment});
            blocks.emplace_back(new (memory) TransformBlock);
        }
        // With 128 cells a block, a used count of 130 gives cell 2 of the second block.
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
