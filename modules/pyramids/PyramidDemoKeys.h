#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class Material;
}

namespace game {
class BaseMatSwitchObject;
}

namespace arena {

/// The pyramid demo's controls: number key k picks choice k - 1 of the material switcher and the
/// pyramids' colours of that choice; the object it sits on turns slowly.
class PyramidDemoKeys : public engine::Cloneable<PyramidDemoKeys> {
public:
    engine::Ref<game::BaseMatSwitchObject> switcher;
    /// The pyramids' material, recoloured by each choice: (base, tip) per choice.
    std::shared_ptr<engine::Material> pyramidMaterial;
    std::vector<std::pair<glm::vec4, glm::vec4>> pyramidColors;
    /// Degrees per second about the vertical.
    float turnSpeed = 20.0f;

    void Update() override;
    /// Applies choice `index` to the switcher and the pyramids.
    void Choose(int index);
};

} // namespace arena
