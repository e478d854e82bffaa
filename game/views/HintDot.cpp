#include "views/HintDot.h"

#include "engine/ui/UiImage.h"

namespace game {

void HintDot::Refresh() {
    engine::UiImage* image = GetComponent<engine::UiImage>();
    if (image == nullptr) {
        return;
    }
    if (stateGetter.empty()) {
        image->SetEnabled(false);
        return;
    }
    // Every getter runs, as a combined callback list does; the last one decides.
    bool result = false;
    for (const DotStateGetter& getter : stateGetter) {
        result = getter ? getter() : false;
    }
    image->SetEnabled(result);
}

} // namespace game
