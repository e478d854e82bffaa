#pragma once

#include <string>

namespace engine {
class SceneObject;
} // namespace engine

namespace game {

/// Templates of the toast overlay, the floating-text and touch-trace emitters and the coin flight to
/// the counter, with their numbers from "Tunables/feedback.json".
class FeedbackPrefabs {
public:
    /// The toast panel on the top layer, opened by `UIManager::ShowToast`.
    static inline const std::string Toast = "Prefabs/Windows/Toast";
    /// Red damage numbers over hit balloons.
    static inline const std::string DamageText = "Prefabs/WindowItems/DamageText";
    /// Gold "+score" labels over pops.
    static inline const std::string ScoreText = "Prefabs/WindowItems/ScoreText";
    /// Rings where the screen is pressed.
    static inline const std::string TouchTrace = "Prefabs/WindowItems/TouchTrace";
    /// Coin icons flying from a pick-up to the coin counter.
    static inline const std::string CoinCollect2D = "Prefabs/WindowItems/CoinCollect2D";
    /// Where the numbers live.
    static inline const std::string TunablesPath = "Tunables/feedback.json";

    /// Registers each builder below under its path, leaving paths that have a builder already.
    static void Register();

    static void BuildToast(engine::SceneObject& root);
    static void BuildDamageText(engine::SceneObject& root);
    static void BuildScoreText(engine::SceneObject& root);
    static void BuildTouchTrace(engine::SceneObject& root);
    static void BuildCoinCollect2D(engine::SceneObject& root);
};

} // namespace game
