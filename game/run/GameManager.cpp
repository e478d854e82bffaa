#include "run/GameManager.h"

#include "data/CommonDataCollection.h"
#include "kit/TimeUtils.h"
#include "sound/SoundManager.h"
#include "views/PauseView.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/SocialSdk.h"
#include "engine/tween/Tweens.h"

namespace game {

void GameManager::Awake() {
    engine::Host::Current().GetScene().DontDestroyOnLoad(GetSceneObject());
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    engine::Application::SetTargetFrameRate(TargetFrameRate);
}

void GameManager::Start() {
    SoundManager::Instance().SetMusicPitch(0.5f);
    UIManager::Instance().OpenWindow(WindowID::LoadingView, UILayer::UI_TOP);
    InitSDK();
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    engine::Tweens::SetCapacity(TweenCapacity, SequenceCapacity);
    if (Timer* timer = _Timer.Get()) {
        timer->SwitchOn([this](Timer& t) { OnTimerUpdate(t); }, nullptr);
    }
}

void GameManager::InitSDK() {
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
    } else {
        engine::SocialSdk::Init([] { engine::SocialSdk::ActivateApp(); });
    }
    engine::AnalyticsSdk::Initialize();
}

void GameManager::Update() {
    // The global finger-down hook: every new touch, and the mouse's left button on the desktop.
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            OnUserAction(touch.fingerId);
        }
    }
    const bool mouseDown = engine::Input::GetMouseButton(0);
    if (mouseDown && !mouseWasDown) {
        OnUserAction(-1);
    }
    mouseWasDown = mouseDown;
    // A desktop player's pause and back: Esc or Start toggle the pause panel, B steps back out of it.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
        engine::Input::GetGamepadButtonDown(engine::GamepadButton::Start)) {
        PauseView::Toggle();
    } else if (engine::Input::GetGamepadButtonDown(engine::GamepadButton::B)) {
        PauseView::Back();
    }
}

void GameManager::OnTimerUpdate(Timer& /*timer*/) {}

void GameManager::OnUserAction(int /*fingerId*/) {
    ++userActions;
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        RecordOfflineMoment();
        // A player who left the window finds the run waiting on the pause panel.
        PauseView::Pause();
    }
}

void GameManager::OnApplicationQuit() {
    RecordOfflineMoment();
}

void GameManager::RecordOfflineMoment() {
    CommonDataCollection::SetOfflineTimestamp(TimeUtils::GetCurrentUTCSeconds());
}

} // namespace game
