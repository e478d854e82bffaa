#pragma once

#include "engine/core/Component.h"

#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace game {

/// Vector properties of a material under test, by name.
using MaterialVectors = std::unordered_map<std::string, glm::vec2>;

/// A tiny test tool: two GUI sliders drive the "_Tilling" and "_Offset" vectors of a material.
class DebugSlider : public engine::Component {
public:
    /// The two sliders' values.
    float Tilling = 80.0f;
    float Offset = 0.0f;
    /// The material whose vectors move; nothing moves while it is null.
    MaterialVectors* testTarget = nullptr;

    /// Sets "Tilling" to (80, 80).
    void Start() override;
    /// Sets "_Tilling" to (Tilling, Tilling) and "_Offset" to (Offset, Offset).
    void Update() override;
    /// Draws the two sliders where the host has an immediate-mode GUI.
    void OnGUI() override;
};

} // namespace game
