#pragma once

#include "kit/BigNumber.h"
#include "views/ISettlementPanel.h"
#include "views/ProgressBar.h"
#include "views/UIWindow.h"

#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace game {

/// PLAY AGAIN on the lose panel was pressed: the run's flow keeps a higher best score and starts a fresh
/// run.
struct PlayAgainAsked {};

/// Shown when the hero falls: a revival offer counting down five seconds, then the lose summary
/// counting the score up (a win summary too, which nothing asks for yet). Every revive button shows the
/// price of the revival on offer and, when the player can pay it, revives the hero and resumes; the
/// summary buttons also keep a higher best score. The lose summary's PLAY AGAIN ends the run.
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
    /// The price of the revival on offer on the revival, lose and win buttons, each with its coin icon.
    engine::Ref<engine::Text> _PriceRevival;
    engine::Ref<engine::UiImage> _CoinRevival;
    engine::Ref<engine::Text> _PriceL;
    engine::Ref<engine::UiImage> _CoinL;
    engine::Ref<engine::Text> _PriceW;
    engine::Ref<engine::UiImage> _CoinW;
    /// The lose panel's PLAY AGAIN.
    engine::Ref<engine::Button> _BtnPlayAgain;
    /// The colour of a price the player cannot pay.
    glm::vec4 _ShortColor{1.0f, 0.5f, 0.45f, 1.0f};

    void DisplayPanel(int s) override;
    SettlementView& Reset();
    void PlayRevivalAnim();
    void PlayWinAnim();
    void PlayLoseAnim();
    void OnRevivalVideoClick();
    void OnWinVideoClick();
    void OnLoseVideoClick();
    void OnPlayAgainClick();
    /// The revival on offer since the hero's last fall: its price in coins (0: free) and whether the
    /// player can pay it. Every revive button shows it and is disabled when it cannot be paid; the offer
    /// stands until the next one (free until the first).
    void OfferRevival(std::int64_t price, bool affordable);

    /// 0 none, 1 revival, 2 win, 3 lose.
    int State() const { return _State; }
    /// How far the summary's score has counted up, 0 to 1.
    float CountUpRatio() const { return ratio; }
    bool IsLocked() const { return isLocked; }
    std::int64_t RevivalPrice() const { return revivalPrice; }
    bool CanPayRevival() const { return canPayRevival; }
    /// Presses of the view's buttons (by pointer or keys) that asked for a revival or a fresh run.
    int Presses() const { return presses; }

    void Awake() override;
    auto Refs() {
        return std::tie(_CGRevival, _CGLose, _CGWin, _PBCountdown, _BestScoreL, _BestScoreW, _NewScoreL,
                        _NewScoreW, _CoinsL, _CoinsW, _BtnVideoRevival, _BtnVideoL, _BtnVideoW, _PriceRevival,
                        _CoinRevival, _PriceL, _CoinL, _PriceW, _CoinW, _BtnPlayAgain);
    }

    static void Build(engine::SceneObject& root);

private:
    /// A revive button's price: the coins, or "FREE" in the current language.
    static std::string PriceText(std::int64_t price);
    void PlaySummary(int state, engine::CanvasGroup* group, engine::Text* newScore, engine::Text* bestScore,
                     engine::Text* coins);
    /// Whether the press was taken: the view was not locked (and, for a revival, the price can be paid).
    bool AskRevival(bool keepBestScore);
    bool AskPlayAgain();
    /// Binds `button` to `action`, counting the presses it takes.
    void BindPress(engine::Button* button, std::function<bool()> action);

    std::int32_t _State = 0;
    std::optional<engine::Sequence> animSequence;
    bool isLocked = false;
    std::int64_t revivalPrice = 0;
    bool canPayRevival = true;
    int presses = 0;
    int openings = 0;
    float countdown = 1.0f;
    float ratio = 0.0f;
};

} // namespace game
