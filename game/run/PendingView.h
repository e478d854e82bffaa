#pragma once

#include "views/ISettlementPanel.h"
#include "views/UIWindow.h"

namespace engine {
class SceneObject;
}

namespace arena {

/// Stands in for the level-up and settlement windows until their views exist: it opens and closes as a
/// window does and remembers the settlement panel asked for; the choice itself is `GameFlow`'s.
class PendingView : public engine::Cloneable<PendingView, game::UIWindow>, public game::ISettlementPanel {
public:
    void DisplayPanel(int s) override { panel = s; }
    /// The settlement panel last asked for (1 revival, 2 win, 3 lose); 0 before any.
    int Panel() const { return panel; }

    /// Fills a window template: a full-screen rect, a canvas group and this view.
    static void Build(engine::SceneObject& root);

private:
    int panel = 0;
};

} // namespace arena
