/*
 * Keeps one callback, which each OnItemAdded call replaces before returning the object for
 * chaining; Play has an empty body.
 */
#pragma once
// Placeholder until the pickups land.
#include "engine/core/Component.h"
#include <functional>
namespace game {
class Collect3DAnim : public engine::Cloneable<Collect3DAnim> {
public:
    Collect3DAnim& OnItemAdded(std::function<void()> callback) { onItem = std::move(callback); return *this; }
    void Play(engine::SceneObject&) {}
    std::function<void()> onItem;
};
} // namespace game
