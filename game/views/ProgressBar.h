#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "views/FlagAxis.h"

#include <glm/vec2.hpp>

namespace game {

/// A bar that fills from 0 to 1: a filled image takes the amount as its fill, any other filler is
/// stretched by its offsets inside the bar's padding; a flag rides the fill's edge (or turns with a
/// radial fill) and the labels read the percentage.
class ProgressBar : public engine::Cloneable<ProgressBar> {
public:
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float p) { UpdateFill(p); }
    float DeltaFillAmount() const { return deltaFillAmount; }
    void SetDeltaFillAmount(float p) { UpdateDeltaFill(p); }
    engine::Transform* Flag() const { return _Flag.Get(); }
    engine::Text* Label() const { return _Label.Get(); }
    engine::Text* LabelTMP() const { return _LabelTMP.Get(); }

    /// Sets the fill (clamped to 0..1), the flag and the labels.
    void UpdateFill(float p);
    /// Sets the second fill (clamped to 0..1), for a pending change.
    void UpdateDeltaFill(float p);

    auto Refs() { return std::tie(_Filler, _DeltaFiller, _Flag, _Label, _LabelTMP); }

    engine::Ref<engine::UiImage> _Filler;
    engine::Ref<engine::UiImage> _DeltaFiller;
    engine::Ref<engine::Transform> _Flag;
    engine::Ref<engine::Text> _Label;
    engine::Ref<engine::Text> _LabelTMP;
    FlagAxis _Axis = FlagAxis::X;
    glm::vec2 _Padding{0.0f};
    bool _UpdateLabel = true;

private:
    glm::vec2 BarSize() const;

    float fillAmount = 0.0f;
    float deltaFillAmount = 0.0f;
};

} // namespace game
