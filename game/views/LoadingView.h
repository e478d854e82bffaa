#pragma once

#include "views/ProgressBar.h"
#include "views/UIWindow.h"

#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace game {

/// The splash screen: fills its bar over three seconds of scaled time, sets up a first-time player's
/// profile, opens the home view and the music after 0.2 s behind its cover, and then removes itself.
class LoadingView : public engine::Cloneable<LoadingView, UIWindow> {
public:
    static constexpr float LOADING_TIME = 3.0f;
    static constexpr float PreloadDelay = 0.2f;
    static inline const std::array<std::string, 6> hints{"LOADING_HINT1", "LOADING_HINT2", "LOADING_HINT3",
                                                         "LOADING_HINT4", "LOADING_HINT5", "LOADING_HINT6"};

    engine::Ref<ProgressBar> _PB;
    /// The "LOADING..." label and the hint under the bar, filled in the player's language at the start.
    engine::Ref<engine::Text> _Label;
    engine::Ref<engine::Text> _Hint;

    /// Opens the home view and starts the main music.
    void Preloading();
    /// Closes and destroys the loading view.
    void OnLoadingComplete();

    float CurrentValue() const { return currentValue; }

    void Start() override;
    void Update() override;
    auto Refs() { return std::tie(_PB, _Label, _Hint); }

    /// Fills the window template.
    static void Build(engine::SceneObject& root);

private:
    float currentValue = 0.0f;
    bool progressEnd = false;
};

/// A plain cover window with a "LOADING..." label; nothing opens it yet.
class CommonLoadingView : public engine::Cloneable<CommonLoadingView, UIWindow> {
public:
    static void Build(engine::SceneObject& root);
};

} // namespace game
