/*
 * Shows the coin count and two progress bars and keeps them in step with the mission and skill
 * data managers. Bus messages drive the updates: collected resources change the stored coins and
 * then the text, and score changes refresh both bars. Opening the window hands the joystick and
 * the camera control to their users, refreshes the display, pauses the game and opens the level-up
 * window on top. `Build` creates the objects and fills the references that the other methods read,
 * and those methods test each reference before using it.
 */
#include "ui/HomeView.h"

#include "foundation/MessageBus.h"
#include "hero/CameraControl.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"
#include "ui/ViewKit.h"
#include "ui/WindowID.h"

#include "engine/core/Format.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

namespace game {

namespace {
constexpr std::int32_t CoinResourceId = 101;
}

void HomeView::Awake() {
    InitMessages();
}

void HomeView::InitMessages() {
    MessageBus& bus = MessageBus::Instance();
    // The handlers capture `this`, so they must not outlive the view; `OnDestroy` removes them
    // under the same key. A message type added here needs its own line there.
    bus.Subscribe<CollectResource>(this, [this](const CollectResource& msg, const std::string& sender) {
        OnCoinsCollected(msg, sender);
    });
    bus.Subscribe<ScoreChange>(this, [this](const ScoreChange&, const std::string&) { UpdateProgress(); });
}

void HomeView::OnDestroy() {
    MessageBus& bus = MessageBus::Instance();
    bus.Unsubscribe<CollectResource>(this);
    bus.Unsubscribe<ScoreChange>(this);
}

// The values are refreshed here as well as on messages, because the managers may already hold
// scores and coins when the window opens.
void HomeView::OnWindowOpen() {
    MessageBus& bus = MessageBus::Instance();
    // Sent even without a joystick, with a null transform, so a receiver has to accept null.
    bus.Publish(MountJoyStick{_Joystick ? &_Joystick->GetTransform() : nullptr});
    UIManager& ui = UIManager::Instance();
    CameraControl* cameraControl = nullptr;
    // The control is looked up on the parent of the layer's camera, not on the camera itself. A
    // missing camera, parent or component each leaves the pointer null and leads to the scene-wide
    // search below.
    if (engine::Camera* camera = ui.GetCamera(UILayer::DEFAULT)) {
        if (engine::Transform* parent = camera->GetTransform().Parent()) {
            cameraControl = parent->GetSceneObject().GetComponent<CameraControl>();
        }
    }
    if (cameraControl == nullptr) {
        // The scene assembly may leave the layer's camera unset; the arena has one camera rig.
        cameraControl = engine::Host::Current().GetScene().FindObjectOfType<CameraControl>();
    }
    ui.SetPlayerCamera(cameraControl);
    if (Timer* timer = _Timer.Get()) {
        timer->SwitchOn([this](Timer& t) { OnTimerUpdate(t); }, nullptr);
    }
    UpdateResources();
    UpdateProgress();
    bus.Publish(GamePause{});
    engine::AnalyticsSdk::AddProgressionEvent(
        engine::ProgressionStatus::Start, "Mission",
        std::to_string(MissionDataManager::Instance().CurrentMission()));
    ui.OpenWindow(WindowID::LevelUpView, UILayer::OVERLAY_UPPER);
}

void HomeView::OnWindowClose() {
    if (Timer* timer = _Timer.Get()) {
        timer->SwitchOff();
    }
}

void HomeView::OnTimerUpdate(Timer& /*timer*/) {}

void HomeView::OnCoinsCollected(const CollectResource& msg, const std::string& /*sender*/) {
    if (msg.ResourceId == CoinResourceId) {
        MissionDataManager& missions = MissionDataManager::Instance();
        // The stored total is changed before `UpdateResources` runs, since that method reads the
        // text from the manager and not from the message.
        missions.SetCoins(missions.Coins() + msg.Delta);
        // While one punch is running no other starts, so a burst of coins does not stack scale
        // animations on the icon. The completion callback clears the handle and thereby allows the
        // next one.
        if (!popCoinsAnim && _CoinsIcon) {
            popCoinsAnim =
                engine::Tweens::PunchScale(_CoinsIcon->GetTransform(), glm::vec3(0.2f), 0.15f, 1, 1.0f)
                    .OnComplete([this] { popCoinsAnim.reset(); });
        }
    }
    UpdateResources();
}

void HomeView::UpdateResources() {
    if (_CoinsNum) {
        _CoinsNum->SetText(std::to_string(MissionDataManager::Instance().Coins()));
    }
}

// Reads everything afresh from the managers, so it can be called at any time and in any order with
// `UpdateResources`. A bar or its label may be missing; the rest is still updated.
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
            waves->_Label->SetText(
                engine::Format(ViewKit::Localized("UI_WAVE", "WAVE {0}"), missions.CurrentMission()));
        }
    }
}

// All six references that `Build` sets are passed through the map. A new reference field needs a
// line here too.
void HomeView::RemapRefs(const engine::CloneMap& map) {
    engine::RemapRef(_CoinsNum, map);
    engine::RemapRef(_CoinsIcon, map);
    engine::RemapRef(_PBLevel, map);
    engine::RemapRef(_PBWaves, map);
    engine::RemapRef(_Joystick, map);
    engine::RemapRef(_Timer, map);
}

namespace {

// The fill is a child of the frame and smaller by 24 by 22, so a 760 by 76 bar gets a fill of 736
// by 54, inset 12 at the sides and 11 above and below. The label is added after the fill and takes
// half the bar's height as its last argument, 38 here.
ProgressBar& AddBar(engine::Transform& parent, const std::string& frame, const std::string& fillSprite,
                    const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position) {
    engine::UiImage& frameImage = ViewKit::AddImage(parent, frame, anchor, size, position);
    engine::UiImage& fill = ViewKit::AddImage(frameImage.GetTransform(), fillSprite, {0.5f, 0.5f},
                                              size - glm::vec2(24.0f, 22.0f), {0, 0});
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& bar = frameImage.GetSceneObject().AddComponent<ProgressBar>();
    bar._Filler = &fill;
    bar._Label =
        &ViewKit::AddLabel(frameImage.GetTransform(), "Label", {0.5f, 0.5f}, size, {0, 2}, size.y * 0.5f);
    return bar;
}

} // namespace

void HomeView::Build(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::CanvasGroup>();
    engine::Transform& t = root.GetTransform();
    auto& view = root.AddComponent<HomeView>();
    view._Timer = &root.AddComponent<Timer>();

    engine::UiImage& coinPanel = ViewKit::AddImage(t, "panel_purple", {0.5f, 1.0f}, {300, 96}, {0, -70});
    view._CoinsIcon = &ViewKit::AddImage(coinPanel.GetTransform(), "coin", {0.0f, 0.5f}, {84, 84}, {30, 0});
    view._CoinsNum =
        &ViewKit::AddLabel(coinPanel.GetTransform(), "CoinsNum", {0.5f, 0.5f}, {180, 80}, {30, 0}, 52);
    view._PBLevel = &AddBar(t, "level_bar_frame", "bar_fill_green", {0.5f, 1.0f}, {760, 76}, {0, -180});
    view._PBWaves = &AddBar(t, "wave_bar_frame", "bar_fill_pink", {0.5f, 1.0f}, {640, 64}, {0, -270});

    // The stick appears under the finger anywhere in the lower part of the screen.
    engine::RectTransform& area = ViewKit::AddRect(t, "JoystickArea", {0.5f, 0.0f}, {1080, 1100}, {0, 550});
    engine::UiImage& hit = area.GetSceneObject().AddComponent<engine::UiImage>();
    // Alpha 0 keeps the area's image invisible; the visible parts are the base and knob below.
    hit.SetColor({1, 1, 1, 0});
    engine::UiImage& base =
        ViewKit::AddImage(area.GetTransform(), "joystick_base", {0.5f, 0.5f}, {300, 300}, {0, -250});
    engine::UiImage& knob =
        ViewKit::AddImage(base.GetTransform(), "joystick_knob", {0.5f, 0.5f}, {140, 140}, {0, 0});
    // The component sits on the large area, while the base and knob are handed to it as separate
    // parts. The radius of 130 is 20 less than half the base's width of 300.
    auto& joystick = area.GetSceneObject().AddComponent<engine::FloatingJoystick>();
    joystick.SetBase(base.GetSceneObject().GetComponent<engine::RectTransform>());
    joystick.SetKnob(knob.GetSceneObject().GetComponent<engine::RectTransform>());
    joystick.SetRadius(130.0f);
    view._Joystick = &joystick;
}

} // namespace game
