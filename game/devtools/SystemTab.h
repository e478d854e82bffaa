#pragma once

#include "devtools/DebugGui.h"
#include "devtools/SystemFacts.h"

#include <memory>

#include <glm/vec2.hpp>

namespace game {

/// The system tab: the operating system, processor, memory, graphics device and device facts.
class SystemTab {
public:
    /// Draws the tab; reads `facts` (graphics included) if nothing has yet.
    void Draw(const DebugGui& gui, std::unique_ptr<SystemFacts>& facts);

private:
    glm::vec2 _scrollSystemView{0.0f};
};

} // namespace game
