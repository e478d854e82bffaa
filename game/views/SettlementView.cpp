#include "views/SettlementView.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"
#include "views/UIManager.h"
#include "views/ViewKit.h"
#include "views/ViewLayout.h"
#include "views/WindowID.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace game {

void SettlementView::Awake() {
    UIManager& ui = UIManager::Instance();
    if (_BtnVideoRevival) {
        ui.BindBtnEvent(*_BtnVideoRevival, [this] { OnRevivalVideoClick(); });
    }
    if (_BtnVideoW) {
        ui.BindBtnEvent(*_BtnVideoW, [this] { OnWinVideoClick(); });
    }
    if (_BtnVideoL) {
        ui.BindBtnEvent(*_BtnVideoL, [this] { OnLoseVideoClick(); });
    }
}

void SettlementView::DisplayPanel(int s) {
    switch (s) {
    case 1:
        Reset().PlayRevivalAnim();
        break;
    case 2:
        Reset().PlayWinAnim();
        break;
    case 3:
        Reset().PlayLoseAnim();
        break;
    default:
        break;
    }
}

SettlementView& SettlementView::Reset() {
    // A countdown still running from an earlier opening must not act on this one.
    ++openings;
    _State = 0;
    isLocked = false;
    for (engine::CanvasGroup* group : {_CGRevival.Get(), _CGWin.Get(), _CGLose.Get()}) {
        if (group != nullptr) {
            group->SetAlpha(0.0f);
            group->SetBlocksRaycasts(false);
            group->SetInteractable(false);
            group->GetSceneObject().SetActive(false);
        }
    }
    return *this;
}

void SettlementView::PlayRevivalAnim() {
    if (animSequence || !_CGRevival) {
        return;
    }
    _State = 1;
    countdown = 1.0f;
    engine::CanvasGroup& group = *_CGRevival;
    group.GetSceneObject().SetActive(true);
    if (_PBCountdown) {
        _PBCountdown->SetFillAmount(1.0f);
    }
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Fade(group, 1.0f, FadeTime));
    s.OnComplete([this, &group, opening = openings] {
        group.SetBlocksRaycasts(true);
        group.SetInteractable(true);
        animSequence.reset();
        engine::Tweens::Value(1.0f, 0.0f, CountdownTime,
                              [this](float p) {
                                  countdown = p;
                                  if (_PBCountdown) {
                                      _PBCountdown->SetFillAmount(p);
                                  }
                              })
            .SetTarget(*this)
            .OnComplete([this, opening] {
                if (isLocked || opening != openings) {
                    return;
                }
                isLocked = true;
                Reset().PlayLoseAnim();
            });
    });
    animSequence = s;
}

void SettlementView::PlayWinAnim() {
    PlaySummary(2, _CGWin.Get(), _NewScoreW.Get(), _BestScoreW.Get(), _CoinsW.Get());
}

void SettlementView::PlayLoseAnim() {
    PlaySummary(3, _CGLose.Get(), _NewScoreL.Get(), _BestScoreL.Get(), _CoinsL.Get());
}

void SettlementView::PlaySummary(int state, engine::CanvasGroup* group, engine::Text* newScore,
                                 engine::Text* bestScore, engine::Text* coins) {
    if (animSequence || group == nullptr) {
        return;
    }
    _State = state;
    MissionDataManager& missions = MissionDataManager::Instance();
    const BigNumber target = missions.PlayerScores();
    ratio = 0.0f;
    group->GetSceneObject().SetActive(true);
    if (newScore != nullptr) {
        newScore->SetText(BigNumber().ToString());
    }
    if (bestScore != nullptr) {
        bestScore->SetText(missions.BestScore().ToString());
    }
    if (coins != nullptr) {
        coins->SetText(std::to_string(missions.Coins()));
    }
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Fade(*group, 1.0f, FadeTime));
    s.Append(engine::Tweens::Value(0.0f, 1.0f, CountUpTime, [this, target, newScore](float r) {
        ratio = r;
        if (newScore != nullptr) {
            // Whole numbers on the way: a score counts up as points, not as fractions of one.
            newScore->SetText((r >= 1.0f ? target : (target * static_cast<double>(r)).Round()).ToString());
        }
    }));
    s.OnComplete([this, group] {
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
        animSequence.reset();
    });
    animSequence = s;
}

void SettlementView::OnRevivalVideoClick() {
    ReviveAndResume(false);
}

void SettlementView::OnWinVideoClick() {
    ReviveAndResume(true);
}

void SettlementView::OnLoseVideoClick() {
    ReviveAndResume(true);
}

void SettlementView::ReviveAndResume(bool keepBestScore) {
    if (isLocked) {
        return;
    }
    isLocked = true;
    ++revivals;
    MessageBus::Instance().Publish(ReviveAsked{keepBestScore});
}

namespace {

engine::CanvasGroup& AddPanel(engine::Transform& parent, const std::string& name, const std::string& title,
                              const ViewLayout& layout) {
    engine::RectTransform& rect = ViewKit::AddRect(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.Stretch();
    auto& group = rect.GetSceneObject().AddComponent<engine::CanvasGroup>();
    engine::UiImage& panel = ViewKit::AddImage(rect.GetTransform(), "panel", layout.Section("panel"));
    engine::UiImage& header = ViewKit::AddImage(panel.GetTransform(), "panel_pink", layout.Section("header"));
    ViewKit::AddLabel(header.GetTransform(), "Title", layout.Section("title")).SetText(title);
    return group;
}

struct Summary {
    engine::CanvasGroup* group;
    engine::Text* newScore;
    engine::Text* bestScore;
    engine::Text* coins;
    engine::Button* button;
};

Summary AddSummary(engine::Transform& parent, const std::string& name, const std::string& title,
                   const ViewLayout& layout) {
    engine::CanvasGroup& group = AddPanel(parent, name, title, layout);
    engine::Transform& panel = *group.GetTransform().Children()[0];
    const ViewLayout at = layout.Section("summary");
    Summary s{&group, nullptr, nullptr, nullptr, nullptr};
    ViewKit::AddLabel(panel, "ScoreTitle", at.Section("scoreTitle"))
        .SetText(ViewKit::Localized("UI_SCORE", "SCORE"));
    s.newScore = &ViewKit::AddLabel(panel, "NewScore", at.Section("newScore"));
    ViewKit::AddLabel(panel, "BestTitle", at.Section("bestTitle"))
        .SetText(ViewKit::Localized("UI_BEST_SCORE", "BEST"));
    s.bestScore = &ViewKit::AddLabel(panel, "BestScore", at.Section("bestScore"));
    ViewKit::AddLabel(panel, "CoinsTitle", at.Section("coinsTitle"))
        .SetText(ViewKit::Localized("UI_COINS", "COINS"));
    ViewKit::AddImage(panel, "coin", at.Section("coinIcon"));
    s.coins = &ViewKit::AddLabel(panel, "Coins", at.Section("coins"));
    s.button = &ViewKit::AddButton(panel, "button_green", ViewKit::Localized("UI_CONTINUE", "CONTINUE"),
                                   at.Section("button"));
    return s;
}

} // namespace

void SettlementView::Build(engine::SceneObject& root) {
    const ViewLayout layout = ViewLayout::Load(WindowID::SettlementView);
    ViewKit::DimScreen(root, layout);
    engine::Transform& t = root.GetTransform();
    auto& view = root.AddComponent<SettlementView>();

    engine::CanvasGroup& revival =
        AddPanel(t, "Revival", ViewKit::Localized("UI_REVIVE_TITLE", "REVIVE?"), layout);
    engine::Transform& panel = *revival.GetTransform().Children()[0];
    const ViewLayout at = layout.Section("revival");
    ViewKit::AddImage(panel, "skill_1001", at.Section("picture"));
    ViewKit::AddImage(panel, "bar_frame", at.Section("barFrame"));
    engine::UiImage& fill = ViewKit::AddImage(panel, "bar_fill_red", at.Section("barFill"));
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& bar = fill.GetSceneObject().AddComponent<ProgressBar>();
    bar._Filler = &fill;
    view._CGRevival = &revival;
    view._PBCountdown = &bar;
    view._BtnVideoRevival = &ViewKit::AddButton(
        panel, "button_green", ViewKit::Localized("UI_REVIVE", "REVIVE"), at.Section("button"));

    const Summary lose = AddSummary(t, "Lose", ViewKit::Localized("UI_GAME_OVER", "GAME OVER"), layout);
    view._CGLose = lose.group;
    view._NewScoreL = lose.newScore;
    view._BestScoreL = lose.bestScore;
    view._CoinsL = lose.coins;
    view._BtnVideoL = lose.button;
    const Summary win = AddSummary(t, "Win", ViewKit::Localized("UI_YOU_WIN", "YOU WIN!"), layout);
    view._CGWin = win.group;
    view._NewScoreW = win.newScore;
    view._BestScoreW = win.bestScore;
    view._CoinsW = win.coins;
    view._BtnVideoW = win.button;
}

} // namespace game
