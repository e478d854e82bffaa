#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace game {

/// A getter that says whether the dot should show.
using DotStateGetter = std::function<bool()>;

/// A small dot on a button that shows while something waits for the player: it asks its getters and
/// shows when the one added last says so; without getters it hides.
class HintDot : public engine::Cloneable<HintDot> {
public:
    void AddListener(DotStateGetter getter) { stateGetter.push_back(std::move(getter)); }
    void Refresh();

private:
    std::vector<DotStateGetter> stateGetter;
};

} // namespace game
