/*
 * Polls nine number keys each frame and turns the object. A pressed key's choice goes to the
 * switcher first, then its colours go to the pyramid material.
 */
#include "pyramids/PyramidDemoKeys.h"

#include "pyramids/BaseMatSwitchObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"

#include <glm/gtc/quaternion.hpp>

namespace arena {

void PyramidDemoKeys::Update() {
    for (int key = 0; key < 9; ++key) {
        if (engine::Input::GetKeyDown(
                static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + key))) {
            Choose(key);
        }
    }
    engine::Transform& transform = GetTransform();
    const float turn = glm::radians(turnSpeed * engine::Time::DeltaTime());
    // Multiplying on the left turns about the fixed vertical axis, not the object's own; at 20
    // degrees per second, 0.05 s gives 1 degree.
    transform.SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * transform.Rotation());
}

void PyramidDemoKeys::Choose(int index) {
    game::BaseMatSwitchObject* target = switcher.Get();
    if (target == nullptr) {
        return;
    }
    target->SetSwitchIndex(index);
    // Read back after the set, so the colours follow the index the switcher reports.
    const int chosen = target->SwitchIndex();
    if (pyramidMaterial != nullptr && chosen < static_cast<int>(pyramidColors.size())) {
        pyramidMaterial->SetColor("_Color", pyramidColors[static_cast<std::size_t>(chosen)].first);
        pyramidMaterial->SetColor("_TipColor", pyramidColors[static_cast<std::size_t>(chosen)].second);
    }
}

} // namespace arena
