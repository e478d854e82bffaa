#pragma once

#include "kit/BusMessages.h"
#include "kit/Timer.h"
#include "localization/LocalizationManager.h"
#include "views/Collect2DAnim.h"
#include "views/CombatFeedback.h"
#include "views/HeroHealthBar.h"
#include "views/ProgressBar.h"
#include "views/UIWindow.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <optional>

namespace game {

class HomeView;

/// The HUD opened: the run's flow hands it the arena camera, hands the window manager the player's camera
/// and shows the balloons' hits and pops on the HUD's combat feedback.
struct HomeViewOpened {
    HomeView* View = nullptr;
};

/// Coins picked in the arena reached the HUD: the run's flow adds them to the run's coins before the HUD
/// counts them in.
struct CoinsCollected {
    std::int32_t Coins = 0;
};

/// The run's heads-up display: coin counter, level bar, wave bar and the on-screen joystick. Opening it
/// hands the joystick to the game and asks the run's flow for the arena camera, pauses and opens the
/// starting-skill choice. Picked coins count on the counter at once and fly from the arena to it as a
/// picture of where they came from; hit balloons show their damage and popped ones their score.
class HomeView : public engine::Cloneable<HomeView, UIWindow> {
public:
    engine::Ref<engine::Text> _CoinsNum;
    engine::Ref<engine::UiImage> _CoinsIcon;
    engine::Ref<ProgressBar> _PBLevel;
    /// "WAVE n": the run's mission counted from 1, filled with the mission score towards the next.
    engine::Ref<ProgressBar> _PBWaves;
    engine::Ref<engine::FloatingJoystick> _Joystick;
    /// Opens the pause panel for players without Esc or Start (touch, mouse); keys never focus it.
    engine::Ref<engine::Button> _BtnPause;
    engine::Ref<Timer> _Timer;
    /// How far `_CoinsIcon` punches out when coins arrive.
    glm::vec3 _CoinPunch{0.2f, 0.2f, 0.2f};
    /// Flies picked coins over the HUD to `_CoinsIcon`; they are counted already.
    engine::Ref<Collect2DAnim> _CoinsFlight;
    /// Damage and score numbers over the balloons.
    engine::Ref<CombatFeedback> _CombatFeedback;
    /// The hero's health, over the hero; the run's flow hands it the hero to read.
    engine::Ref<HeroHealthBar> _HealthBar;

    void OnWindowOpen() override;
    void OnWindowClose() override;
    void OnCoinsCollected(const CollectResource& msg, const std::string& sender);
    void UpdateResources();
    void UpdateProgress();
    void OnTimerUpdate(Timer& timer);
    /// The camera of the arena rig: coins fly from where it shows them, and the combat feedback and the
    /// health bar show over the balloons and the hero through it, when the window manager has no
    /// default-layer camera. Null for none.
    void SetArenaCamera(engine::Camera* camera);

    /// Whether the coin icon's punch is playing.
    bool IsPunching() const { return popCoinsAnim && popCoinsAnim->IsActive(); }
    /// Punches of the coin icon started since the view was created.
    int CoinPunches() const { return coinPunches; }
    /// Coins picked that the counter has counted since the view was created.
    std::int64_t CoinsOnCounter() const { return coinsCounted; }
    /// Coins picked whose pictures are still flying to the counter.
    std::int64_t CoinsInFlight() const { return coinsSent - coinsLanded; }

    void Awake() override;
    void OnDestroy() override;
    auto Refs() {
        return std::tie(_CoinsNum, _CoinsIcon, _PBLevel, _PBWaves, _Joystick, _BtnPause, _Timer, _CoinsFlight,
                        _CombatFeedback, _HealthBar);
    }

    static void Build(engine::SceneObject& root);

private:
    void InitMessages();
    void FlyCoins(std::int32_t coins, const glm::vec3& world);
    void PunchCoinsIcon();
    engine::Camera* ArenaCamera() const;

    /// Icons of one flight at most; a flight of fewer coins has one icon per coin.
    std::int32_t maxFlightIcons = 1;
    /// The running punch of the coin icon; coins arriving during it do not start another.
    std::optional<engine::Tween> popCoinsAnim;
    int coinPunches = 0;
    std::int64_t coinsCounted = 0;
    std::int64_t coinsSent = 0;
    std::int64_t coinsLanded = 0;
    /// The camera of the arena rig, for when the window manager has no default-layer camera.
    engine::Ref<engine::Camera> rigCamera;
    /// The bar texts are written by code, so they follow a language change through this registration.
    engine::Ref<LocalizationManager> localization;
    LocalizationManager::Token localizationToken = 0;
};

} // namespace game
