#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A control that gives a direction: horizontal and vertical values from -1 to 1 (the on-screen
/// joystick, or a stand-in driven by a bot).
class Joystick : public Component {
public:
    /// Left -1 to right 1.
    virtual float Horizontal() const = 0;
    /// Down -1 to up 1.
    virtual float Vertical() const = 0;
};

} // namespace engine
