#pragma once

#include "devtools/DebugGui.h"

#include <glm/vec2.hpp>

namespace game {

/// The draw-call tab: the renderer's counters of the last frame, or a note where nothing renders.
class DrawCallTab {
public:
    /// What the tab says where there is no renderer.
    static constexpr const char* NoDrawCalls = "只有在编辑器模式下才能显示DrawCall！";

    /// Draws the tab.
    void Draw(const DebugGui& gui);

private:
    glm::vec2 _scrollDrawCallView{0.0f};
};

} // namespace game
