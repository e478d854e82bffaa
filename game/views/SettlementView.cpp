/*
 * Runs the end-of-run view: a revival offer with a countdown, and the win and lose summaries.
 * DisplayPanel resets the view and plays one panel; a countdown that runs out moves on to the lose
 * panel by itself. Presses go through AskRevival and AskPlayAgain, which publish a message and
 * leave the outcome to its subscribers. Three members coordinate this: isLocked admits one request
 * per opening, animSequence holds the running entrance animation, and openings tells a stale
 * countdown from the current one.
 */
#include "views/SettlementView.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"
#include "views/PanelKit.h"
#include "views/UIManager.h"
#include "views/ViewKit.h"
#include "views/ViewLayout.h"
#include "views/WindowID.h"

#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

void SettlementView::Awake() {
    // The flag is AskRevival's keepBestScore: false for a revival from the countdown panel, true
    // for one from either summary.
    BindPress(_BtnVideoRevival.Get(), [this] { return AskRevival(false); });
    BindPress(_BtnVideoW.Get(), [this] { return AskRevival(true); });
    BindPress(_BtnVideoL.Get(), [this] { return AskRevival(true); });
    BindPress(_BtnPlayAgain.Get(), [this] { return AskPlayAgain(); });
}

// Counts a press only when its action reports that the request was accepted, so clicks on a locked
// or unaffordable button leave presses alone.
void SettlementView::BindPress(engine::Button* button, std::function<bool()> action) {
    if (button != nullptr) {
        UIManager::Instance().BindBtnEvent(*button, [this, action = std::move(action)] {
            if (action()) {
                ++presses;
            }
        });
    }
}

void SettlementView::DisplayPanel(int s) {
    // 1 is the revival offer, 2 the win and 3 the lose summary. Any other value leaves the view as
    // it is, without even a Reset.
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
    // State 0 means no panel is showing, and AskPlayAgain refuses it. Clearing the lock lets the
    // next panel take one request.
    _State = 0;
    isLocked = false;
    // The panels share the root, so all three are hidden and cut off from input before one is
    // shown; each play method turns its own back on.
    for (engine::CanvasGroup* group : {_CGRevival.Get(), _CGWin.Get(), _CGLose.Get()}) {
        if (group != nullptr) {
            group->SetAlpha(0.0f);
            group->SetBlocksRaycasts(false);
            group->SetInteractable(false);
            group->GetSceneObject().SetActive(false);
        }
    }
    // "FREE" follows the language as the titles do: the view may have been built in another one.
    for (engine::Text* label : {_PriceRevival.Get(), _PriceL.Get(), _PriceW.Get()}) {
        if (label != nullptr) {
            label->SetText(PriceText(revivalPrice));
        }
    }
    return *this;
}

void SettlementView::PlayRevivalAnim() {
    // An entrance animation still under way blocks a new one, and the completion callback lifts
    // the block.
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
    // The number of this opening is captured when the animation is set up. If it was 3 and the
    // view is opened again, openings becomes 4 and the old countdown ends without effect.
    s.OnComplete([this, &group, opening = openings] {
        group.SetBlocksRaycasts(true);
        group.SetInteractable(true);
        // The countdown starts only after the fade, with animSequence already empty; were it still
        // held, PlayLoseAnim would return at once when the time runs out.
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
                // A request accepted during the countdown wins over the timeout, as does a later
                // opening.
                if (isLocked || opening != openings) {
                    return;
                }
                isLocked = true;
                // Reset hides the revival panel and also clears the lock just set, so the lose
                // panel's buttons can be used.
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
    // A copy taken once, so the count-up heads for a fixed number even if the player's score
    // changes meanwhile.
    const BigNumber target = missions.PlayerScores();
    ratio = 0.0f;
    group->GetSceneObject().SetActive(true);
    if (newScore != nullptr) {
        // Shows zero during the fade, since the count-up starts only after it.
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
    // Appended after the fade, it scales the target by the tween's value: a score of 400 reads 100
    // at r = 0.25.
    s.Append(engine::Tweens::Value(0.0f, 1.0f, CountUpTime, [this, target, newScore](float r) {
        ratio = r;
        if (newScore != nullptr) {
            newScore->SetText((target * static_cast<double>(r)).ToString());
        }
    }));
    s.OnComplete([this, group] {
        // The buttons come alive only after both the fade and the count-up, so a summary cannot be
        // dismissed halfway through the count.
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
        animSequence.reset();
    });
    animSequence = s;
}

std::string SettlementView::PriceText(std::int64_t price) {
    // A price of 30 reads "30"; zero or less reads as the localized "FREE".
    return price > 0 ? std::to_string(price) : ViewKit::Localized("UI_FREE", "FREE");
}

void SettlementView::OnRevivalVideoClick() {
    // Calls the request directly, without the wrapper from BindPress, so it does not add to
    // presses. The three handlers below do the same.
    AskRevival(false);
}

void SettlementView::OnWinVideoClick() {
    AskRevival(true);
}

void SettlementView::OnLoseVideoClick() {
    AskRevival(true);
}

void SettlementView::OnPlayAgainClick() {
    AskPlayAgain();
}

bool SettlementView::AskRevival(bool keepBestScore) {
    // The price check stands here as well as on the button, so a direct call cannot ask for a
    // revival that was offered as unaffordable.
    if (isLocked || !canPayRevival) {
        return false;
    }
    // Locked before publishing, so a second request made while the message is being handled is
    // refused. A handler that reopens the view clears the lock through Reset; setting it after
    // Publish would leave the new panel locked.
    isLocked = true;
    MessageBus::Instance().Publish(ReviveAsked{keepBestScore});
    return true;
}

bool SettlementView::AskPlayAgain() {
    // State 3 is the lose summary, the one panel that Build gives a play-again button.
    if (isLocked || _State != 3) {
        return false;
    }
    isLocked = true;
    MessageBus::Instance().Publish(PlayAgainAsked{});
    return true;
}

void SettlementView::OfferRevival(std::int64_t price, bool affordable) {
    // Kept because Reset writes the price labels again at each opening, in the language then
    // current.
    revivalPrice = price;
    canPayRevival = affordable;
    const std::string text = PriceText(price);
    const glm::vec4 colour = affordable ? glm::vec4(1.0f) : _ShortColor;
    // A button the purse cannot pay for is grey; one it can keeps its colour, dimmed while its panel fades
    // in.
    const std::shared_ptr<engine::Sprite> disabled = affordable ? nullptr : ViewKit::Sprite("button_gray");
    // The offer is written to all three panels at once, whichever is showing, so a panel opened
    // later already carries it.
    const struct {
        engine::Button* button;
        engine::Text* price;
        engine::UiImage* coin;
    } buttons[] = {{_BtnVideoRevival.Get(), _PriceRevival.Get(), _CoinRevival.Get()},
                   {_BtnVideoL.Get(), _PriceL.Get(), _CoinL.Get()},
                   {_BtnVideoW.Get(), _PriceW.Get(), _CoinW.Get()}};
    for (const auto& [button, label, coin] : buttons) {
        if (button != nullptr) {
            button->SetInteractable(affordable);
            button->Look().disabledSprite = disabled;
        }
        if (label != nullptr) {
            label->SetText(text);
            label->SetColor(colour);
        }
        if (coin != nullptr) {
            // A free revival has no coin beside its text.
            coin->GetSceneObject().SetActive(price > 0);
        }
    }
}

namespace {

// Titles and button labels follow the language at every opening (the view is built once and cached).
engine::CanvasGroup& AddPanel(engine::Transform& parent, const std::string& name, const std::string& titleKey,
                              const ViewLayout& layout) {
    engine::RectTransform& rect = ViewKit::AddRect(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The group fills its parent and holds the whole panel, so one alpha fades everything and one
    // flag switches its input.
    rect.Stretch();
    auto& group = rect.GetSceneObject().AddComponent<engine::CanvasGroup>();
    // This must stay the group's first child: AddSummary and Build fetch the panel as
    // Children()[0].
    engine::UiImage& panel = ViewKit::AddImage(rect.GetTransform(), "panel", layout.Section("panel"));
    engine::UiImage& header = ViewKit::AddImage(panel.GetTransform(), "panel_pink", layout.Section("header"));
    PanelKit::Localize(ViewKit::AddLabel(header.GetTransform(), "Title", layout.Section("title")), titleKey);
    return group;
}

/// A revive button with the price of the revival under its label: a coin and the number, or "FREE".
struct PricedButton {
    engine::Button* button;
    engine::Text* price;
    engine::UiImage* coin;
};

PricedButton AddPricedButton(engine::Transform& panel, const std::string& key, const ViewLayout& at) {
    engine::Button& button = ViewKit::AddButton(panel, "button_green", "", at.Section("button"));
    engine::Transform& t = button.GetTransform();
    // The label moves up to make room for the price.
    const ViewLayout label = at.Section("buttonLabel");
    // Relies on the label being the button's first child, so it is fetched before the coin and the
    // price are added.
    engine::SceneObject& labelObject = t.Children()[0]->GetSceneObject();
    labelObject.GetComponent<engine::RectTransform>()->Place(label.Vec2("anchor"), label.Vec2("size"),
                                                             label.Vec2("position"));
    PanelKit::Localize(*labelObject.GetComponent<engine::Text>(), key).SetFontSize(label.Number("fontSize"));
    engine::UiImage& coin = ViewKit::AddImage(t, "coin", at.Section("priceCoin"));
    engine::Text& price = ViewKit::AddLabel(t, "Price", at.Section("price"));
    // The look of a zero price, shown until OfferRevival or Reset writes the real one.
    price.SetText(ViewKit::Localized("UI_FREE", "FREE"));
    coin.GetSceneObject().SetActive(false);
    return {&button, &price, &coin};
}

/// Where a summary panel's parts go among the view's fields.
struct SummaryFields {
    engine::Ref<engine::CanvasGroup>& group;
    engine::Ref<engine::Text>& newScore;
    engine::Ref<engine::Text>& bestScore;
    engine::Ref<engine::Text>& coins;
    engine::Ref<engine::Button>& button;
    engine::Ref<engine::Text>& price;
    engine::Ref<engine::UiImage>& coin;
};

/// Adds a summary panel and sets `out` to its parts; returns the panel for what only one summary has.
engine::Transform& AddSummary(engine::Transform& parent, const std::string& name, const std::string& titleKey,
                              const ViewLayout& layout, const SummaryFields& out) {
    engine::CanvasGroup& group = AddPanel(parent, name, titleKey, layout);
    engine::Transform& panel = *group.GetTransform().Children()[0];
    // Both summaries read the same section, so a change to it moves the parts of the win and the
    // lose panel alike.
    const ViewLayout at = layout.Section("summary");
    out.group = &group;
    PanelKit::Localize(ViewKit::AddLabel(panel, "ScoreTitle", at.Section("scoreTitle")), "UI_SCORE");
    out.newScore = &ViewKit::AddLabel(panel, "NewScore", at.Section("newScore"));
    PanelKit::Localize(ViewKit::AddLabel(panel, "BestTitle", at.Section("bestTitle")), "UI_BEST_SCORE");
    out.bestScore = &ViewKit::AddLabel(panel, "BestScore", at.Section("bestScore"));
    PanelKit::Localize(ViewKit::AddLabel(panel, "CoinsTitle", at.Section("coinsTitle")), "UI_COINS");
    ViewKit::AddImage(panel, "coin", at.Section("coinIcon"));
    out.coins = &ViewKit::AddLabel(panel, "Coins", at.Section("coins"));
    const PricedButton button = AddPricedButton(panel, "UI_CONTINUE", at);
    out.button = button.button;
    out.price = button.price;
    out.coin = button.coin;
    return panel;
}

} // namespace

void SettlementView::Build(engine::SceneObject& root) {
    const ViewLayout layout = ViewLayout::Load(WindowID::SettlementView);
    // The screen is dimmed once for the three panels on this root, so AddPanel builds its own
    // frame instead of using PanelKit::AddFrame, which would dim it for each.
    ViewKit::DimScreen(root, layout);
    engine::Transform& t = root.GetTransform();
    auto& view = root.AddComponent<SettlementView>();

    engine::CanvasGroup& revival = AddPanel(t, "Revival", "UI_REVIVE_TITLE", layout);
    engine::Transform& panel = *revival.GetTransform().Children()[0];
    const ViewLayout at = layout.Section("revival");
    ViewKit::AddImage(panel, "skill_1001", at.Section("picture"));
    ViewKit::AddImage(panel, "bar_frame", at.Section("barFrame"));
    engine::UiImage& fill = ViewKit::AddImage(panel, "bar_fill_red", at.Section("barFill"));
    // With a filled image, ProgressBar passes the countdown on as a fill amount and leaves the
    // rectangle where the layout put it.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& bar = fill.GetSceneObject().AddComponent<ProgressBar>();
    bar._Filler = &fill;
    view._CGRevival = &revival;
    view._PBCountdown = &bar;
    const PricedButton revive = AddPricedButton(panel, "UI_REVIVE", at);
    view._BtnVideoRevival = revive.button;
    view._PriceRevival = revive.price;
    view._CoinRevival = revive.coin;
    view._ShortColor = layout.Colour("shortColor");

    // The fields are passed by reference in the order SummaryFields declares them; the three texts
    // share a type, so swapping two would compile and show the wrong numbers.
    engine::Transform& lose = AddSummary(t, "Lose", "UI_GAME_OVER", layout,
                                         {view._CGLose, view._NewScoreL, view._BestScoreL, view._CoinsL,
                                          view._BtnVideoL, view._PriceL, view._CoinL});
    view._BtnPlayAgain =
        &ViewKit::AddButton(lose, "button_blue", "", layout.Section("summary").Section("playAgain"));
    PanelKit::Localize(PanelKit::LabelOf(*view._BtnPlayAgain), "UI_PLAY_AGAIN");
    AddSummary(t, "Win", "UI_YOU_WIN", layout,
               {view._CGWin, view._NewScoreW, view._BestScoreW, view._CoinsW, view._BtnVideoW, view._PriceW,
                view._CoinW});
}

} // namespace game
