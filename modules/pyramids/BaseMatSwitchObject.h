#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

/// One choice of materials for one switcher group (material names under `Materials/`).
struct MaterialGroup {
    std::vector<std::string> Materials;
};

/// A renderer and the slot of its material list that the switcher sets.
struct MaterialSwitcherGroup {
    engine::Ref<engine::MeshRenderer> Renderer;
    int MatIndex = 0;

    auto Refs() { return std::tie(Renderer); }
};

/// Swaps the materials of a set of renderers by one index: switcher group j takes material `SwitchIndex`
/// of material group j.
class BaseMatSwitchObject : public engine::Cloneable<BaseMatSwitchObject> {
public:
    std::vector<MaterialGroup> _MaterialList;
    std::vector<MaterialSwitcherGroup> _SwitcherGroups;
    /// Kept for the scenes that set it; nothing reads it.
    bool _AutoUpdate = true;

    /// The current choice.
    std::int32_t SwitchIndex() const { return _SwitchIndex; }
    /// Same as `UpdateSwitch(v)`.
    void SetSwitchIndex(std::int32_t v) { UpdateSwitch(v); }
    /// Clamps `v` to the materials of the first group and puts that material of each group into its
    /// renderer's slot. With no material groups the index becomes 0 and nothing changes. A slot outside its
    /// renderer's list, or fewer material groups than switcher groups, throws `ArgumentOutOfRangeError`.
    void UpdateSwitch(int v);

    auto Refs() { return std::tie(_SwitcherGroups); }

private:
    std::int32_t _SwitchIndex = 0;
};

} // namespace game
