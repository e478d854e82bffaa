#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Fades a UI subtree and switches its interaction: `Alpha` multiplies every graphic under it,
/// `Interactable` off disables its controls, `BlocksRaycasts` off lets pointer hits pass through it.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
