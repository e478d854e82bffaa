/*
 * Ties window identifiers to the functions that build those windows, through the engine's prefab
 * registry, where a window is looked up by its path.
 */
#include "views/ViewPrefabs.h"

#include "views/HomeView.h"
#include "views/LevelUpView.h"
#include "views/LoadingView.h"
#include "views/PauseView.h"
#include "views/SettingsView.h"
#include "views/SettlementView.h"
#include "views/WindowID.h"

#include "engine/assets/Prefabs.h"

namespace game {

void RegisterViewPrefabs() {
    const auto add = [](const std::string& id, engine::Prefabs::Builder builder) {
        const std::string path = "Prefabs/Windows/" + id;
        // A path that is already registered keeps its first builder, so calling the function again
        // changes nothing.
        if (!engine::Prefabs::IsRegistered(path)) {
            engine::Prefabs::Register(path, std::move(builder));
        }
    };
    add(WindowID::LoadingView, LoadingView::Build);
    add(WindowID::CommonLoadingView, CommonLoadingView::Build);
    add(WindowID::HomeView, HomeView::Build);
    add(WindowID::LevelUpView, LevelUpView::Build);
    add(WindowID::SettlementView, SettlementView::Build);
    add(WindowID::PauseView, PauseView::Build);
    add(WindowID::SettingView, SettingsView::Build);
}

} // namespace game
