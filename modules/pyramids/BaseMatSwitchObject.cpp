/*
 * Applies one material choice to a set of renderers, pairing switcher groups and material groups
 * by position. The first material group alone sets the range of the index, so every other paired
 * group needs at least as many materials. Checks are made group by group during the loop: when one
 * throws, the new index and the groups before it have already been applied.
 */
#include "pyramids/BaseMatSwitchObject.h"

#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace game {

void BaseMatSwitchObject::UpdateSwitch(int v) {
    if (_MaterialList.empty()) {
        _SwitchIndex = 0;
        return;
    }
    const auto count = static_cast<int>(_MaterialList.front().Materials.size());
    // Must come before the clamp, whose upper bound would otherwise be -1, below its lower bound.
    if (count == 0) {
        throw engine::ArgumentOutOfRangeError("The first material group is empty.", "_MaterialList");
    }
    // With three materials in the first group, 7 becomes 2 and -1 becomes 0.
    _SwitchIndex = std::clamp(v, 0, count - 1);
    for (std::size_t j = 0; j < _SwitcherGroups.size(); ++j) {
        const MaterialSwitcherGroup& group = _SwitcherGroups[j];
        if (j >= _MaterialList.size()) {
            throw engine::ArgumentOutOfRangeError(
                "Switcher group " + std::to_string(j) + " has no material group.", "_MaterialList");
        }
        const std::vector<std::string>& choices = _MaterialList[j].Materials;
        if (static_cast<std::size_t>(_SwitchIndex) >= choices.size()) {
            throw engine::ArgumentOutOfRangeError("Material group " + std::to_string(j) +
                                                      " has no material " + std::to_string(_SwitchIndex) +
                                                      ".",
                                                  "_MaterialList");
        }
        engine::MeshRenderer* renderer = group.Renderer.Get();
        if (renderer == nullptr) {
            throw engine::NullReferenceError("Switcher group " + std::to_string(j) + " has no renderer.");
        }
        // A mesh renderer's material list has one slot.
        std::vector<std::string> materials{renderer->Material()};
        // As the list holds one entry, 0 is the only slot that passes.
        if (group.MatIndex < 0 || static_cast<std::size_t>(group.MatIndex) >= materials.size()) {
            throw engine::ArgumentOutOfRangeError("Slot " + std::to_string(group.MatIndex) +
                                                      " is outside the renderer's material list.",
                                                  "MatIndex");
        }
        materials[static_cast<std::size_t>(group.MatIndex)] = choices[static_cast<std::size_t>(_SwitchIndex)];
        renderer->SetMaterial(materials.front());
    }
}

} // namespace game
