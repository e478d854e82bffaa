#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

namespace game {

/// Points on the UI plane in canvas units (origin bottom left, y up), the space flying icons and
/// floating labels use, and the way from the arena to it.
class UiPlane {
public:
    /// Where `rect`'s pivot sits on its canvas, from its parent's last layout and its own placement now.
    static glm::vec2 CanvasPoint(const engine::RectTransform& rect);
    /// Moves `rect` (through its anchored position) so that its pivot sits at `canvasPoint`.
    static void PlaceAt(engine::RectTransform& rect, const glm::vec2& canvasPoint);
    /// Where the world point `world` shows on `canvas` through `camera`; none behind the camera.
    static std::optional<glm::vec2> WorldToCanvas(const engine::Camera& camera, const engine::Canvas& canvas,
                                                  const glm::vec3& world);
};

} // namespace game
