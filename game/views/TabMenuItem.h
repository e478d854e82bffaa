#pragma once

#include "engine/core/Component.h"

namespace game {

/// Optional behaviour of one tab: its switch animations and whether a click may switch to it.
class TabMenuItem : public engine::Cloneable<TabMenuItem> {
public:
    virtual void PlaySwitchOnAnim() {}
    virtual void PlaySwitchOffAnim() {}
    virtual bool ShouldSwitch(int /*i*/) { return true; }
};

} // namespace game
