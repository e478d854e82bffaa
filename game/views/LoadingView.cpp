/*
 * Runs the splash screen on two separate timers. Start sets up a new profile, fills the labels and
 * schedules Preloading, which opens the home view behind the cover; Update adds up frame time to
 * move the bar and closes the window when the time is up. PreloadDelay has to stay below
 * LOADING_TIME, or the cover would go before the home view is there. Build makes the matching
 * window templates.
 */
#include "views/LoadingView.h"

#include "data/CommonDataCollection.h"
#include "kit/SceneObjectExt.h"
#include "localization/Localization.h"
#include "sound/SoundManager.h"
#include "views/PanelKit.h"
#include "views/UILayer.h"
#include "views/UIManager.h"
#include "views/ViewKit.h"
#include "views/ViewLayout.h"
#include "views/WindowID.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void LoadingView::Start() {
    // Runs once per player, since it clears the flag it tests. It comes before the labels are
    // filled so that their text is looked up in the locale chosen here.
    if (CommonDataCollection::IsNewUser()) {
        CommonDataCollection::SetInstallVersion(engine::Application::Version());
        CommonDataCollection::SetIsNewUser(false);
        CommonDataCollection::SetGameLv(1);
        CommonDataCollection::SetPlayerLv(1);
        // A first-time player starts in the system's language (no labels are up yet to refresh).
        const std::int32_t locale = Localization::GetSystemLocale();
        Localization::SetLocale(locale);
        CommonDataCollection::SetLanguageLocale(locale);
    }
    if (_Label) {
        _Label->SetText(ViewKit::Localized("UI_LOADING", "LOADING..."));
    }
    if (_Hint) {
        _Hint->SetText(ViewKit::Localized(hints[0], ""));
    }
    // The home view opens a little later rather than within Start itself.
    StartRoutine(SceneObjectExt::DelayExec(
        *this, [this] { Preloading(); }, PreloadDelay));
}

void LoadingView::Update() {
    currentValue += engine::Time::DeltaTime();
    if (currentValue < LOADING_TIME) {
        if (ProgressBar* bar = _PB.Get()) {
            // Halfway, at 1.5 s, the bar gets 0.5. The division is reached only below
            // LOADING_TIME, so the fraction stays under 1.
            bar->SetFillAmount(currentValue / LOADING_TIME);
        }
    } else if (!progressEnd) {
        // Without this flag, each further Update before the window is gone would close it again.
        progressEnd = true;
        OnLoadingComplete();
    }
}

void LoadingView::Preloading() {
    UIManager::Instance().OpenWindow(WindowID::HomeView, UILayer::OVERLAY);
    SoundManager::Instance().PlayMusic(Musics::BGM_MAIN);
}

void LoadingView::OnLoadingComplete() {
    UIManager::Instance().CloseWindow(WindowID::LoadingView, true);
}

namespace {

// Shared by both templates. It is called before their other children are added, so the backdrop
// comes first and the rest lies over it.
engine::Transform& Backdrop(engine::SceneObject& root, const ViewLayout& layout) {
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::CanvasGroup>();
    // The splash covers the HUD and the arena opening behind it.
    ViewKit::AddBackdrop(root.GetTransform(), layout.Colour("backdropColor"));
    return root.GetTransform();
}

} // namespace

void LoadingView::Build(engine::SceneObject& root) {
    const ViewLayout layout = ViewLayout::Load(WindowID::LoadingView);
    engine::Transform& t = Backdrop(root, layout);
    ViewKit::AddLabel(t, "Title", layout.Section("title")).SetText("POP ARENA");
    ViewKit::AddImage(t, "skill_1006", layout.Section("logo"));
    engine::Text& label = ViewKit::AddLabel(t, "Loading", layout.Section("loading"));
    ViewKit::AddImage(t, "bar_frame", layout.Section("barFrame"));
    engine::UiImage& fill = ViewKit::AddImage(t, "bar_fill_gold", layout.Section("barFill"));
    // A filled image is uncovered from one side as its amount grows, where resizing would squash
    // the picture.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    auto& bar = fill.GetSceneObject().AddComponent<ProgressBar>();
    bar._Filler = &fill;
    engine::Text& hint = ViewKit::AddLabel(t, "Hint", layout.Section("hint"));
    auto& view = root.AddComponent<LoadingView>();
    view._PB = &bar;
    view._Label = &label;
    view._Hint = &hint;
}

void CommonLoadingView::Build(engine::SceneObject& root) {
    const ViewLayout layout = ViewLayout::Load(WindowID::CommonLoadingView);
    engine::Transform& t = Backdrop(root, layout);
    // This view has no Start to set its text, so the label gets its localization key here.
    PanelKit::Localize(ViewKit::AddLabel(t, "Loading", layout.Section("loading")), "UI_LOADING");
    root.AddComponent<CommonLoadingView>();
}

} // namespace game
