#pragma once

#include "devtools/ConsoleLocalization.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace game {

/// A place and size on screen, in pixels.
struct DebugRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// What the console's window and tabs draw with: its labels by number, buttons that remember where they
/// were drawn, and the "label: value" information lines.
class DebugGui {
public:
    /// The console's text colours.
    static inline const glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const glm::vec4 Gray{0.5f, 0.5f, 0.5f, 1.0f};
    static inline const glm::vec4 Yellow{1.0f, 0.92f, 0.016f, 1.0f};
    static inline const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};

    /// Where the labels come from; "<None>" for every label while there are none.
    void SetLabels(const ConsoleLocalization* labels) { this->labels = labels; }
    /// The text of label `index`.
    std::string Label(int index) const { return labels ? labels->LanguageValue(index) : "<None>"; }
    /// The labels' language; English while there are none.
    LanguageType Language() const { return labels ? labels->Language : LanguageType::English; }

    /// Forgets the buttons of the last pass.
    void BeginPass() { buttons.clear(); }
    /// A button (0 wide or high fits its text); whether it was pressed.
    bool Button(const std::string& label, float width = 0.0f, float height = 0.0f);
    /// Where each button of this pass was, by its label.
    const std::vector<std::pair<std::string, DebugRect>>& Buttons() const { return buttons; }

    /// The text of label `index` on a line of its own.
    void Title(int index) const;
    /// "label: value" on a line of its own; an empty value reads "-".
    void InfoLine(int label, const std::string& value) const;
    /// Pushes the text colour; the caller pops it.
    static void PushTextColor(const glm::vec4& colour);
    /// A size in whole megabytes (bytes / 1 000 000) followed by "MB".
    static std::string Megabytes(std::uint64_t bytes);

private:
    const ConsoleLocalization* labels = nullptr;
    std::vector<std::pair<std::string, DebugRect>> buttons;
};

} // namespace game
