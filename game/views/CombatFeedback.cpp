/*
 * Turns a hit or a pop into a signed label: the amount becomes text, the point is lifted by
 * `_HeightOffset`, and the emitter places the label through the camera. The camera is looked up
 * afresh on each call, and nothing is shown when it or the emitter is missing.
 */
#include "views/CombatFeedback.h"

#include "views/FloatingText.h"
#include "views/UILayer.h"
#include "views/UIManager.h"

#include "engine/core/SceneObject.h"

#include <string>

namespace game {

void CombatFeedback::ShowDamage(const glm::vec3& world, std::int64_t damage) {
    engine::Camera* camera = ArenaCamera();
    if (FloatingText* text = _DamageText.Get(); text != nullptr && camera != nullptr) {
        text->PopUpAtWorldPoint("-" + std::to_string(damage), world + glm::vec3(0.0f, _HeightOffset, 0.0f),
                                *camera);
    }
}

void CombatFeedback::ShowScore(const glm::vec3& world, const BigNumber& score) {
    engine::Camera* camera = ArenaCamera();
    if (FloatingText* text = _ScoreText.Get(); text != nullptr && camera != nullptr) {
        text->PopUpAtWorldPoint("+" + score.ToString(), world + glm::vec3(0.0f, _HeightOffset, 0.0f),
                                *camera);
    }
}

engine::Camera* CombatFeedback::ArenaCamera() const {
    if (engine::Camera* camera = _Camera.Get()) {
        return camera;
    }
    // This can still be null, which is why both callers test the result before they dereference
    // it.
    return UIManager::Instance().GetCamera(UILayer::DEFAULT);
}

} // namespace game
