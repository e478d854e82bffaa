#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

/// A bar of discrete marks: `Slots` shows that many slots, `Progress` fills that many marks.
class ProgressBarGrid : public engine::Cloneable<ProgressBarGrid> {
public:
    int Progress() const { return progress; }
    void SetProgress(int p) { UpdateFill(p); }
    int Slots() const { return slots; }
    void SetSlots(int s) { UpdateSlots(s); }
    /// The slot the next mark fills (null without slots).
    engine::Transform* NextGridTrans() const;

    /// Progress clamped to the fillers there are; filler i shows when i < progress.
    void UpdateFill(int p);
    /// Slots clamped to the slots there are; slot i shows when i < slots.
    void UpdateSlots(int s);

    auto Refs() { return std::tie(_Grids, _GridFillers); }

    std::vector<engine::Ref<engine::Transform>> _Grids;
    std::vector<engine::Ref<engine::Transform>> _GridFillers;

private:
    int progress = 0;
    int slots = 0;
};

} // namespace game
