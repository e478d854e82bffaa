#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "views/SpinnerBtnType.h"

#include <functional>
#include <vector>

namespace game {

/// An arrow swinging between -30 and +30 degrees over a row of options; `Halt` stops it and gives the
/// option it points at. While it swings, the listener hears each change of option.
class SpinnerBtn : public engine::Cloneable<SpinnerBtn> {
public:
    float Rotation() const { return rotation; }
    void SetRotation(float d) { UpdateRotation(d); }

    /// Sets the rotation to 0 and starts swinging.
    void Trigger();
    /// Stops swinging and returns the option pointed at.
    int Halt();
    /// The option under the arrow: the swing split evenly among the options.
    int GetOption() const;
    /// Replaces the one listener.
    void AddOnOptionSwitchListener(std::function<void(int)> listener) {
        onOptionSwitchListener = std::move(listener);
    }
    /// Stores `d` and moves the arrow; while swinging, tells the listener of a new option.
    void UpdateRotation(float d);

    void Awake() override;
    void Update() override;
    auto Refs() { return std::tie(_Spinner, _Arrow, _Options); }

    engine::Ref<engine::Transform> _Spinner;
    engine::Ref<engine::Transform> _Arrow;
    std::vector<engine::Ref<engine::Text>> _Options;
    float _Speed = 60.0f;
    SpinnerBtnType _BtnType = SpinnerBtnType::Rotational;

private:
    float rotation = 0.0f;
    bool isActive = false;
    bool isClockwise = true;
    int prevOption = 0;
    std::function<void(int)> onOptionSwitchListener;
};

} // namespace game
