#pragma once
// Placeholder until the pickups land.
#include "balloons/Collect3DAnim.h"
#include <cstdint>
namespace game {
class Pickable : public engine::Cloneable<Pickable> {
public:
    std::int32_t _PickableId = 101;
    std::int32_t PickableId() const { return _PickableId; }
    void PickMe(Collect3DAnim& picker) { picker.Play(GetSceneObject()); }
};
} // namespace game
