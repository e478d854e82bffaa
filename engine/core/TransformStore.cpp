#include "engine/core/TransformStore.h"

#include <new>

namespace engine {

Transform& TransformStore::Create(SceneObject& owner) {
    Cell* cell = nullptr;
    if (!freed.empty()) {
        cell = freed.back();
        freed.pop_back();
    } else {
        if (used == blocks.size() * BlockSize) {
            blocks.push_back(std::make_unique_for_overwrite<Cell[]>(BlockSize));
        }
        cell = &blocks.back()[used % BlockSize];
        ++used;
    }
    return *new (cell->bytes) Transform(owner);
}

void TransformStore::Destroy(Transform& transform) {
    transform.~Transform();
    freed.push_back(reinterpret_cast<Cell*>(&transform));
}

} // namespace engine
