/*
 * Runs the in-game HUD and builds its object tree. Bus messages drive it: picked coins, score and
 * currency changes arrive through the subscriptions made in Awake and end in UpdateResources or
 * UpdateProgress, which read the current values from the data managers instead of keeping their
 * own. The coin flight and the icon's punch are decoration beside that count, tracked by separate
 * counters. Build wires up the references that the other methods use, and most of them tolerate a
 * missing one.
 */
#include "views/HomeView.h"

#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "views/FeedbackPrefabs.h"
#include "views/FloatingText.h"
#include "views/PauseView.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/ViewKit.h"
#include "views/ViewLayout.h"
#include "views/WindowID.h"

#include "engine/core/Format.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <string>
#include <variant>

namespace game {

namespace {
constexpr std::int32_t CoinResourceId = 101;
constexpr float CoinPunchTime = 0.15f;
} // namespace

// Subscribes to the messages, binds the pause button and listens for landing coins. The flight
// comes last because a HUD without one returns early.
void HomeView::Awake() {
    InitMessages();
    if (_BtnPause) {
        UIManager::Instance().BindBtnEvent(*_BtnPause, [] { PauseView::Pause(); });
    }
    Collect2DAnim* flight = _CoinsFlight.Get();
    if (flight == nullptr) {
        return;
    }
    // At least 1, because FlyCoins uses this as the upper bound of a clamp whose lower bound is 1.
    maxFlightIcons = std::max(flight->_EjectionBulkNum, 1);
    // The callback holds a Ref instead of the bare pointer, so a coin that lands after the view is
    // gone is ignored.
    engine::Ref<HomeView> self(*this);
    flight->OnItemAdded([self](const Collect2DPayload& share) {
        // The payload is a variant, and only whole-number shares are coins. Their sum brings
        // CoinsInFlight back down as the icons land.
        if (HomeView* view = self.Get(); view != nullptr && std::holds_alternative<std::int32_t>(share)) {
            view->coinsLanded += std::get<std::int32_t>(share);
        }
    });
}

// The bus subscriptions are keyed by this view and their handlers capture it directly, so
// OnDestroy must remove each one; a message type added here needs its own Unsubscribe there.
void HomeView::InitMessages() {
    MessageBus& bus = MessageBus::Instance();
    bus.Subscribe<CollectResource>(this, [this](const CollectResource& msg, const std::string& sender) {
        OnCoinsCollected(msg, sender);
    });
    bus.Subscribe<ScoreChange>(this, [this](const ScoreChange&, const std::string&) { UpdateProgress(); });
    // Coins spent or a fresh run's empty purse.
    bus.Subscribe<CurrencyChange>(this,
                                  [this](const CurrencyChange&, const std::string&) { UpdateResources(); });
    LocalizationManager& manager = LocalizationManager::Instance();
    // Kept as a Ref so that OnDestroy can tell whether the manager still exists before handing the
    // token back.
    localization = manager;
    engine::Ref<HomeView> self(*this);
    localizationToken = manager.Register([self] {
        if (HomeView* view = self.Get()) {
            view->UpdateProgress();
        }
    });
}

void HomeView::OnDestroy() {
    MessageBus& bus = MessageBus::Instance();
    bus.Unsubscribe<CollectResource>(this);
    bus.Unsubscribe<ScoreChange>(this);
    bus.Unsubscribe<CurrencyChange>(this);
    if (LocalizationManager* manager = localization.Get()) {
        manager->DeRegister(localizationToken);
    }
}

// Announces the HUD, fills in its numbers, and then pauses the game before opening the skill
// choice on a layer above, so that the run does not go on behind that choice.
void HomeView::OnWindowOpen() {
    MessageBus& bus = MessageBus::Instance();
    // A HUD without a joystick still sends the message, with a null transform.
    bus.Publish(MountJoyStick{_Joystick ? &_Joystick->GetTransform() : nullptr});
    bus.Publish(HomeViewOpened{this});
    if (Timer* timer = _Timer.Get()) {
        // The timer's callback captures this view directly; OnWindowClose switches the timer off.
        timer->SwitchOn([this](Timer& t) { OnTimerUpdate(t); }, nullptr);
    }
    UpdateResources();
    UpdateProgress();
    bus.Publish(GamePause{});
    engine::AnalyticsSdk::AddProgressionEvent(
        engine::ProgressionStatus::Start, "Mission",
        std::to_string(MissionDataManager::Instance().CurrentMission()));
    UIManager::Instance().OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
}

// Stores the rig's camera and passes the resolved one on to the combat feedback and the health
// bar. The store has to come first, because ArenaCamera falls back to the stored camera. Both
// receivers keep the camera chosen at this moment, so a later change of the default-layer camera
// does not reach them through here.
void HomeView::SetArenaCamera(engine::Camera* camera) {
    rigCamera = camera;
    if (CombatFeedback* feedback = _CombatFeedback.Get()) {
        feedback->_Camera = ArenaCamera();
    }
    if (HeroHealthBar* bar = _HealthBar.Get()) {
        bar->_Camera = ArenaCamera();
    }
}

void HomeView::OnWindowClose() {
    if (Timer* timer = _Timer.Get()) {
        timer->SwitchOff();
    }
}

void HomeView::OnTimerUpdate(Timer& /*timer*/) {}

// Coins are announced, counted, flown and punched; a pick-up of another resource only refreshes
// the counter.
void HomeView::OnCoinsCollected(const CollectResource& msg, const std::string& /*sender*/) {
    if (msg.ResourceId == CoinResourceId) {
        // Published before UpdateResources below, so that the coins are part of the run's total
        // when the label reads it.
        MessageBus::Instance().Publish(CoinsCollected{msg.Delta});
        coinsCounted += msg.Delta;
        FlyCoins(msg.Delta, msg.ScreenPosition);
        PunchCoinsIcon();
    }
    UpdateResources();
}

// Starts a punch only when none is running. Several coins landing in a burst therefore give one
// clean punch instead of scale tweens piling up on the same icon, and coinPunches counts only the
// punches that started.
void HomeView::PunchCoinsIcon() {
    engine::UiImage* icon = _CoinsIcon.Get();
    if (icon == nullptr || IsPunching()) {
        return;
    }
    ++coinPunches;
    engine::Ref<HomeView> self(*this);
    popCoinsAnim = engine::Tweens::PunchScale(icon->GetTransform(), _CoinPunch, CoinPunchTime, 1, 1.0f)
                       .OnComplete([self] {
                           if (HomeView* view = self.Get()) {
                               // Clearing the handle marks the icon as free for the next punch.
                               view->popCoinsAnim.reset();
                           }
                       });
}

// Sends a picture of the picked coins from their place in the arena to the counter. The count
// itself does not depend on it.
void HomeView::FlyCoins(std::int32_t coins, const glm::vec3& world) {
    Collect2DAnim* flight = _CoinsFlight.Get();
    engine::Camera* camera = ArenaCamera();
    // One icon per coin up to the limit: with a limit of 8, 3 coins fly as 3 icons and 50 coins as
    // 8. An amount of zero or less still gives one icon.
    const std::int32_t icons = std::clamp(coins, 1, maxFlightIcons);
    // Nowhere to fly from (no camera, or the coin behind it) leaves only the count.
    if (flight != nullptr && camera != nullptr && flight->GetSceneObject().ActiveInHierarchy() &&
        flight->CollectItemsAtWorldPoint(coins, world, *camera, icons)) {
        // Added only when the flight accepted the coins; otherwise CoinsInFlight would keep
        // counting coins that no icon will ever land.
        coinsSent += coins;
    }
}

// The window manager's default-layer camera goes first and the rig's camera is the fallback. The
// result is null when neither exists, which FlyCoins checks.
engine::Camera* HomeView::ArenaCamera() const {
    if (engine::Camera* camera = UIManager::Instance().GetCamera(UILayer::DEFAULT)) {
        return camera;
    }
    return rigCamera.Get();
}

void HomeView::UpdateResources() {
    if (engine::Text* label = _CoinsNum.Get()) {
        label->SetText(std::to_string(MissionDataManager::Instance().Coins()));
    }
}

// Rewrites both bars from the data managers. It runs on opening, on each score change and on a
// language change, since the label texts are formatted here and would otherwise stay in the old
// language.
void HomeView::UpdateProgress() {
    SkillDataManager& skills = SkillDataManager::Instance();
    MissionDataManager& missions = MissionDataManager::Instance();
    if (ProgressBar* level = _PBLevel.Get()) {
        level->SetFillAmount(ViewKit::Ratio(skills.LvScores(), skills.NxtLvScore()));
        if (level->_Label) {
            level->_Label->SetText(
                engine::Format(ViewKit::Localized("UI_LVL", "LVL {0}"), skills.BonusCount()));
        }
    }
    if (ProgressBar* waves = _PBWaves.Get()) {
        waves->SetFillAmount(ViewKit::Ratio(missions.MissionScore(), missions.NxtMissionScore()));
        if (waves->_Label) {
            // The run's wave is its mission, counted from 1 as a player counts.
            waves->_Label->SetText(
                engine::Format(ViewKit::Localized("UI_WAVE", "WAVE {0}"), missions.CurrentMission() + 1));
        }
    }
}

namespace {

// Builds a framed horizontal bar and returns its ProgressBar, which sits on the frame's object.
// The layout section must hold the size, the fill inset and a label section.
ProgressBar& AddBar(engine::Transform& parent, const std::string& frame, const std::string& fillSprite,
                    const ViewLayout& at) {
    engine::UiImage& frameImage = ViewKit::AddImage(parent, frame, at);
    const glm::vec2 size = at.Vec2("size");
    // The fill is centred and smaller by the inset: a frame of 200 by 30 with an inset of 8 by 8
    // gets a fill of 192 by 22, leaving a 4-unit rim on each side.
    engine::UiImage& fill = ViewKit::AddImage(frameImage.GetTransform(), fillSprite, {0.5f, 0.5f},
                                              size - at.Vec2("fillInset"), {0, 0});
    // The filled type lets the fill amount cut the image instead of stretching it.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& bar = frameImage.GetSceneObject().AddComponent<ProgressBar>();
    bar._Filler = &fill;
    bar._Label = &ViewKit::AddLabel(frameImage.GetTransform(), "Label", at.Section("label"));
    return bar;
}

/// The hero's health bar: a glow behind the frame that flashes, the frame, and in it the pale trail under
/// the fill.
HeroHealthBar& AddHealthBar(engine::Transform& parent, const ViewLayout& at) {
    engine::RectTransform& root = ViewKit::AddRect(parent, "HealthBar", at);
    // HeroHealthBar hides itself through this group's alpha. The group takes no input, so a press
    // on the bar reaches the controls underneath, such as the joystick area.
    auto& group = root.GetSceneObject().AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    auto& bar = root.GetSceneObject().AddComponent<HeroHealthBar>();
    const glm::vec2 size = at.Vec2("size");
    // The flash lights the bar's rim and leaves the fill and the trail readable through it.
    engine::UiImage& glow = ViewKit::AddImage(root.GetTransform(), "bar_fill_white", {0.5f, 0.5f},
                                              size + at.Vec2("flashGrow"), {0, 0});
    // Starts fully transparent; the bar sets the colour from its flash countdown once it has a
    // reading.
    glow.SetColor(glm::vec4(0.0f));
    glow.SetRaycastTarget(false);
    bar._Flash = &glow;
    bar._FlashColor = at.Colour("flashColor");
    engine::UiImage& frame = ViewKit::AddImage(root.GetTransform(), "bar_frame", {0.5f, 0.5f}, size, {0, 0});
    frame.SetRaycastTarget(false);
    // The trail and the fill share one shape and differ only in colour, so they line up exactly at
    // equal amounts.
    const auto addFill = [&](const glm::vec4& colour) -> engine::UiImage& {
        engine::UiImage& fill = ViewKit::AddImage(frame.GetTransform(), "bar_fill_white", {0.5f, 0.5f},
                                                  size - at.Vec2("fillInset"), {0, 0});
        fill.SetType(engine::ImageType::Filled);
        fill.SetFillMethod(engine::FillMethod::Horizontal);
        fill.SetColor(colour);
        fill.SetRaycastTarget(false);
        return fill;
    };
    // Added before the fill, so the fill covers it and only the part just lost shows beyond the
    // fill's end.
    bar._Trail = &addFill(at.Colour("trailColor"));
    bar._HealthyColor = at.Colour("healthyColor");
    bar._LowColor = at.Colour("lowColor");
    bar._CriticalColor = at.Colour("criticalColor");
    bar._Fill = &addFill(bar._HealthyColor);
    bar._HeightOffset = at.Number("heightOffset");
    return bar;
}

/// A child stretched over `parent` built by one of the feedback templates' builders.
engine::SceneObject& AddFeedback(engine::Transform& parent, const std::string& name,
                                 void (*build)(engine::SceneObject&)) {
    // The object is created under the parent first, and the builder then adds its components;
    // callers fetch the one they need from the returned object.
    engine::SceneObject& object = engine::Host::Current().GetScene().CreateObject(name, &parent);
    build(object);
    return object;
}

} // namespace

// Creates the HUD under the given root from the layout's numbers. Children added later are drawn
// over earlier ones, so the order of the blocks below is the stacking order and moving one changes
// what covers what.
void HomeView::Build(engine::SceneObject& root) {
    const ViewLayout layout = ViewLayout::Load(WindowID::HomeView);
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::CanvasGroup>();
    engine::Transform& t = root.GetTransform();
    auto& view = root.AddComponent<HomeView>();
    view._Timer = &root.AddComponent<Timer>();

    // Over the hero, under the numbers that rise from the balloons around it, the bars and the counter.
    view._HealthBar = &AddHealthBar(t, layout.Section("healthBar"));

    // Numbers over the balloons sit under the bars and the counter.
    auto& feedback = root.AddComponent<CombatFeedback>();
    // The builder's object must carry a FloatingText; the reference is simply empty if it does
    // not.
    feedback._DamageText =
        AddFeedback(t, "DamageNumbers", FeedbackPrefabs::BuildDamageText).GetComponent<FloatingText>();
    feedback._ScoreText =
        AddFeedback(t, "ScoreNumbers", FeedbackPrefabs::BuildScoreText).GetComponent<FloatingText>();
    view._CombatFeedback = &feedback;

    engine::UiImage& coinPanel = ViewKit::AddImage(t, "panel_purple", layout.Section("coinPanel"));
    // The icon is both the target of the coin flight and the thing that punches, so it has to
    // exist before the flight is set up at the end.
    view._CoinsIcon = &ViewKit::AddImage(coinPanel.GetTransform(), "coin", layout.Section("coinIcon"));
    view._CoinsNum = &ViewKit::AddLabel(coinPanel.GetTransform(), "CoinsNum", layout.Section("coinsNum"));
    view._CoinPunch = layout.Vec3("coinPunch");
    view._PBLevel = &AddBar(t, "level_bar_frame", "bar_fill_green", layout.Section("levelBar"));
    view._PBWaves = &AddBar(t, "wave_bar_frame", "bar_fill_pink", layout.Section("waveBar"));

    const ViewLayout pause = layout.Section("pauseButton");
    engine::Button& pauseButton = ViewKit::AddButton(t, "button_blue", "", pause);
    // Keeps keyboard and gamepad focus away from the button; it answers only to pointer and touch.
    pauseButton.SetNavigable(false);
    // Two plain white bars make up the pause sign, so the button's text is left empty.
    for (const char* bar : {"leftBar", "rightBar"}) {
        ViewKit::AddImage(pauseButton.GetTransform(), "white", pause.Section(bar));
    }
    view._BtnPause = &pauseButton;

    // The stick appears under the finger anywhere in a band across the bottom of the screen, however wide
    // the screen; the band ends low enough that a stick started at its top stays clear of the bars.
    engine::RectTransform& area = ViewKit::AddRect(t, "JoystickArea", {0.5f, 0.0f}, {0, 0}, {0, 0});
    // Anchored to both bottom corners, the area takes the parent's width plus a size delta of 0,
    // while its height is the layout's number alone because both anchors share the same y.
    area.SetAnchors({0, 0}, {1, 0});
    area.SetSizeDelta({0, layout.Section("joystickArea").Number("height")});
    engine::UiImage& hit = area.GetSceneObject().AddComponent<engine::UiImage>();
    // Fully transparent: the image is there to catch presses across the band, not to be seen.
    hit.SetColor({1, 1, 1, 0});
    engine::UiImage& base =
        ViewKit::AddImage(area.GetTransform(), "joystick_base", layout.Section("joystickBase"));
    // The knob is a child of the base, so it moves along when the base is placed under the finger.
    engine::UiImage& knob =
        ViewKit::AddImage(base.GetTransform(), "joystick_knob", layout.Section("joystickKnob"));
    auto& joystick = area.GetSceneObject().AddComponent<engine::FloatingJoystick>();
    joystick.SetBase(base.GetSceneObject().GetComponent<engine::RectTransform>());
    joystick.SetKnob(knob.GetSceneObject().GetComponent<engine::RectTransform>());
    joystick.SetRadius(layout.Number("joystickRadius"));
    view._Joystick = &joystick;

    // Coins fly over everything else on the HUD and land on the counter's icon.
    auto& flight =
        *AddFeedback(t, "CoinFlights", FeedbackPrefabs::BuildCoinCollect2D).GetComponent<Collect2DAnim>();
    // Needs the coin icon assigned above, as the icon is dereferenced here without a check.
    flight.SetEndpoint(view._CoinsIcon->GetTransform());
    view._CoinsFlight = &flight;
}

} // namespace game
