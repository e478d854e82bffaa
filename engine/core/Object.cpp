/*
 * Hands out instance ids from an atomic counter and creates, on demand, the block through which
 * refs learn that their object is gone.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {

std::int32_t NextInstanceId() {
    static std::atomic<std::int32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

Object::Object() : instanceId(NextInstanceId()) {}

Object::Object(const Object&) : instanceId(NextInstanceId()) {}

Object::~Object() {
    if (refBlock == nullptr) {
        return;
    }
    refBlock->target = nullptr;
    // While refs remain they keep the block; the last one to let go deletes it.
    if (refBlock->refs == 0) {
        delete refBlock;
    }
}

RefBlock* Object::AcquireRefBlock() {
    if (refBlock == nullptr) {
        refBlock = new RefBlock{this, 0};
    }
    return refBlock;
}

} // namespace engine
