/*
 * Keeps the open windows as a list of records holding at most one per id, and announces each
 * addition through an event.
 */
#include "ui/UIManager.h"

#include "hero/Player.h"

#include <algorithm>

namespace game {

void UIManager::OpenWindow(const std::string& windowId, std::int32_t layer) {
    if (IsOpen(windowId)) {
        return;
    }
    // Recorded before the event, so a listener already sees the window as open.
    open.push_back({windowId, layer});
    OnWindowOpened.Invoke(windowId);
}

void UIManager::CloseWindow(const std::string& windowId) {
    std::erase_if(open, [&](const OpenRecord& record) { return record.windowId == windowId; });
}

bool UIManager::IsOpen(const std::string& windowId) const {
    return std::any_of(open.begin(), open.end(),
                       [&](const OpenRecord& record) { return record.windowId == windowId; });
}

void UIManager::ShowSettlement(std::int32_t s) {
    // Set first, because listeners run inside OpenWindow.
    settlementPanel = s;
    OpenWindow(WindowID::SettlementView, UILayer::OVERLAY_UPPER);
}

} // namespace game
