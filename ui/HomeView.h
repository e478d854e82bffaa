#pragma once

#include "foundation/BusMessages.h"
#include "foundation/Timer.h"
#include "ui/ProgressBar.h"
#include "ui/UIWindow.h"

#include "engine/tween/Tween.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <optional>

namespace game {

/// The run's heads-up display: coin counter, level bar, wave bar and the on-screen joystick. Opening it
/// hands the joystick and the arena camera to the game, pauses and opens the starting-skill choice.
class HomeView : public engine::Cloneable<HomeView, UIWindow> {
public:
    engine::Ref<engine::Text> _CoinsNum;
    engine::Ref<engine::UiImage> _CoinsIcon;
    engine::Ref<ProgressBar> _PBLevel;
    engine::Ref<ProgressBar> _PBWaves;
    engine::Ref<engine::FloatingJoystick> _Joystick;
    engine::Ref<Timer> _Timer;

    void OnWindowOpen() override;
    void OnWindowClose() override;
    void OnCoinsCollected(const CollectResource& msg, const std::string& sender);
    void UpdateResources();
    void UpdateProgress();
    void OnTimerUpdate(Timer& timer);

    /// Whether the coin icon's punch is playing.
    bool IsPunching() const { return popCoinsAnim.has_value(); }

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

    static void Build(engine::SceneObject& root);

private:
    void InitMessages();

    std::optional<engine::Tween> popCoinsAnim;
};

} // namespace game
