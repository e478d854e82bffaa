/*
 * Shows the first so many marks and slots of a bar by switching their objects on and off, with
 * separate counts for each.
 */
#include "views/ProgressBarGrid.h"

#include <algorithm>

namespace game {

namespace {

void ShowFirst(std::vector<engine::Ref<engine::Transform>>& items, int count) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (engine::Transform* t = items[i].Get()) {
            t->GetSceneObject().SetActive(static_cast<int>(i) < count);
        }
    }
}

} // namespace

void ProgressBarGrid::UpdateFill(int p) {
    progress = std::clamp(p, 0, static_cast<int>(_GridFillers.size()));
    ShowFirst(_GridFillers, progress);
}

void ProgressBarGrid::UpdateSlots(int s) {
    slots = std::clamp(s, 0, static_cast<int>(_Grids.size()));
    ShowFirst(_Grids, slots);
}

engine::Transform* ProgressBarGrid::NextGridTrans() const {
    if (_Grids.empty()) {
        return nullptr;
    }
    // The remainder keeps the index in range once the marks reach the slot count: with 5 slots, a
    // progress of 5 gives the first slot again.
    return _Grids[static_cast<std::size_t>(progress) % _Grids.size()].Get();
}

} // namespace game
