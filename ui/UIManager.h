#pragma once

#include "foundation/SceneSingleton.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class Player;

/// Window identifiers; each value is its own name and the window's resource name.
struct WindowID {
    static inline const std::string LoadingView = "LoadingView";
    static inline const std::string HomeView = "HomeView";
    static inline const std::string LevelUpView = "LevelUpView";
    static inline const std::string SettlementView = "SettlementView";
};

/// The five stacked UI layers.
struct UILayer {
    static constexpr std::int32_t DEFAULT = 0;
    static constexpr std::int32_t UI = 1;
    static constexpr std::int32_t OVERLAY = 2;
    static constexpr std::int32_t OVERLAY_UPPER = 3;
    static constexpr std::int32_t UI_TOP = 4;
};

/// The window manager as the arena sees it: it holds the one hero, and records which windows are open
/// and on which layer, so that the game flow (level-up choice, revival) can be driven from code until the
/// views draw them.
class UIManager : public SceneSingleton<UIManager> {
public:
    /// The hero, or null before it exists.
    game::Player* Player() const { return player.Get(); }
    void SetPlayer(game::Player* value) { player = value; }

    /// Opens `windowId` on `layer` (a window open already stays where it is).
    void OpenWindow(const std::string& windowId, std::int32_t layer);
    /// Closes `windowId`; a closed window is ignored.
    void CloseWindow(const std::string& windowId);
    /// Whether `windowId` is open.
    bool IsOpen(const std::string& windowId) const;
    /// Opens the settlement view on `OVERLAY_UPPER` showing panel `s` (1: the revival panel).
    void ShowSettlement(std::int32_t s);
    /// The panel the settlement view shows; 0 when it has not been opened.
    std::int32_t SettlementPanel() const { return settlementPanel; }

    /// Raised after a window opens, with its id.
    engine::Event<const std::string&> OnWindowOpened;

private:
    struct OpenRecord {
        std::string windowId;
        std::int32_t layer = 0;
    };
    engine::Ref<game::Player> player;
    std::vector<OpenRecord> open;
    std::int32_t settlementPanel = 0;
};

} // namespace game
