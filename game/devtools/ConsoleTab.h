#pragma once

#include "devtools/DebugGui.h"
#include "devtools/LogCapture.h"

#include <glm/vec2.hpp>

namespace game {

/// The log tab: a clear button and the four type filters, the list of shown messages, and the selected
/// message with its stack trace.
class ConsoleTab {
public:
    /// Draws the tab, the log held against other threads by the caller; whether the clear button emptied
    /// the log.
    bool Draw(DebugGui& gui, LogCapture& logs);

private:
    glm::vec2 _scrollLogView{0.0f};
    glm::vec2 _scrollCurrentLogView{0.0f};
};

} // namespace game
