#pragma once

namespace game {

/// What the window manager needs of the settlement view: which panel to show (1 revival, 2 win, 3 lose).
class ISettlementPanel {
public:
    virtual ~ISettlementPanel() = default;
    virtual void DisplayPanel(int s) = 0;
};

} // namespace game
