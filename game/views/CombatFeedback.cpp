#include "views/CombatFeedback.h"

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"
#include "data/AutoCsvReaderManager.h"
#include "views/FloatingText.h"
#include "views/UILayer.h"
#include "views/UIManager.h"

#include "engine/core/SceneObject.h"

#include <string>

namespace game {

void CombatFeedback::Watch(BalloonManager& manager) {
    StopWatching();
    watched = &manager;
    engine::Ref<CombatFeedback> self(*this);
    hitToken = manager.OnBoidHit.Add([self](BaseBalloon& balloon, std::int64_t damage) {
        if (CombatFeedback* feedback = self.Get()) {
            feedback->ShowDamage(balloon.GetTransform().Position(), damage);
        }
    });
    popToken = manager.OnBoidPopped.Add([self](BaseBalloon& balloon) {
        CombatFeedback* feedback = self.Get();
        if (feedback == nullptr) {
            return;
        }
        const auto& table = AutoCsvReaderManager::Instance().BalloonsCSVAutoModelDic();
        auto row = table.find(balloon.GetUnitType());
        if (row != table.end()) {
            feedback->ShowScore(balloon.GetTransform().Position(), row->second.scores);
        }
    });
}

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
    return UIManager::Instance().GetCamera(UILayer::DEFAULT);
}

void CombatFeedback::StopWatching() {
    if (BalloonManager* manager = watched.Get()) {
        manager->OnBoidPopped.Remove(popToken);
        manager->OnBoidHit.Remove(hitToken);
    }
    watched = nullptr;
    popToken = 0;
    hitToken = 0;
}

void CombatFeedback::OnDestroy() {
    StopWatching();
}

std::unique_ptr<engine::Component> CombatFeedback::Clone() const {
    auto clone = std::make_unique<CombatFeedback>(*this);
    clone->watched = nullptr;
    clone->popToken = 0;
    clone->hitToken = 0;
    return clone;
}

} // namespace game
