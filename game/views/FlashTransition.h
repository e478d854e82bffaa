#pragma once

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "views/IWindowTransition.h"

namespace game {

/// A full-screen flash: the mask fades in over 0.3 s, holds 0.3 s, and fades out over 0.4 s; it blocks
/// input while it shows.
class FlashTransition : public engine::Cloneable<FlashTransition>, public IWindowTransition {
public:
    void Display(std::function<void()> onComplete, std::function<void()> onInterval) override;
    auto Refs() { return std::tie(_Mask); }

    engine::Ref<engine::CanvasGroup> _Mask;
};

} // namespace game
