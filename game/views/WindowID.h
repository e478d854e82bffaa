/*
 * Holds the identifier strings shared by the code that registers window templates and the code
 * that opens windows. They serve as lookup keys, so both sides must use the same constant for a
 * window to be found.
 */
#pragma once

#include <string>

namespace game {

/// Window identifiers; each is also the window's resource name under "Prefabs/Windows/".
struct WindowID {
    static inline const std::string LoadingView = "LoadingView";
    // Singular here, although the builder registered under it belongs to `SettingsView`: this
    // string, not the class name, forms the prefab path.
    static inline const std::string SettingView = "SettingView";
    static inline const std::string CommonLoadingView = "CommonLoadingView";
    static inline const std::string RateUsView = "RateUsView";
    static inline const std::string OfflineView = "OfflineView";
    static inline const std::string GMView = "GMView";
    static inline const std::string Toast = "Toast";
    static inline const std::string GuideView = "GuideView";
    static inline const std::string CloudTransition = "CloudTransition";
    static inline const std::string HomeView = "HomeView";
    static inline const std::string MenuView = "MenuView";
    static inline const std::string UpgradeView = "UpgradeView";
    static inline const std::string LevelUpView = "LevelUpView";
    static inline const std::string MapView = "MapView";
    static inline const std::string RevivalView = "RevivalView";
    static inline const std::string OpenBoxView = "OpenBoxView";
    static inline const std::string SettlementView = "SettlementView";
    static inline const std::string PauseView = "PauseView";
};

} // namespace game
