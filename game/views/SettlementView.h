#pragma once

#include "kit/BigNumber.h"
#include "views/ISettlementPanel.h"
#include "views/ProgressBar.h"
#include "views/UIWindow.h"

#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <optional>

namespace game {

/// Shown when the hero falls: a revival offer counting down five seconds, then the lose summary
/// counting the score up (a win summary too, which nothing asks for yet). Every button revives the hero
/// and resumes; the summary buttons also keep a higher best score.
class SettlementView : public engine::Cloneable<SettlementView, UIWindow>, public ISettlementPanel {
public:
    static constexpr float FadeTime = 0.5f;
    static constexpr float CountdownTime = 5.0f;
    static constexpr float CountUpTime = 2.0f;

    engine::Ref<engine::CanvasGroup> _CGRevival;
    engine::Ref<engine::CanvasGroup> _CGLose;
    engine::Ref<engine::CanvasGroup> _CGWin;
    engine::Ref<ProgressBar> _PBCountdown;
    engine::Ref<engine::Text> _BestScoreL;
    engine::Ref<engine::Text> _BestScoreW;
    engine::Ref<engine::Text> _NewScoreL;
    engine::Ref<engine::Text> _NewScoreW;
    engine::Ref<engine::Text> _CoinsL;
    engine::Ref<engine::Text> _CoinsW;
    engine::Ref<engine::Button> _BtnVideoRevival;
    engine::Ref<engine::Button> _BtnVideoL;
    engine::Ref<engine::Button> _BtnVideoW;

    void DisplayPanel(int s) override;
    SettlementView& Reset();
    void PlayRevivalAnim();
    void PlayWinAnim();
    void PlayLoseAnim();
    void OnRevivalVideoClick();
    void OnWinVideoClick();
    void OnLoseVideoClick();

    /// 0 none, 1 revival, 2 win, 3 lose.
    int State() const { return _State; }
    bool IsLocked() const { return isLocked; }
    /// Revivals made through the view's buttons.
    int Revivals() const { return revivals; }

    void Awake() override;
    auto Refs() {
        return std::tie(_CGRevival, _CGLose, _CGWin, _PBCountdown, _BestScoreL, _BestScoreW, _NewScoreL,
                        _NewScoreW, _CoinsL, _CoinsW, _BtnVideoRevival, _BtnVideoL, _BtnVideoW);
    }

    static void Build(engine::SceneObject& root);

private:
    void PlaySummary(int state, engine::CanvasGroup* group, engine::Text* newScore, engine::Text* bestScore,
                     engine::Text* coins);
    void ReviveAndResume(bool keepBestScore);

    std::int32_t _State = 0;
    std::optional<engine::Sequence> animSequence;
    bool isLocked = false;
    int revivals = 0;
    int openings = 0;
    float countdown = 1.0f;
    float ratio = 0.0f;
};

} // namespace game
