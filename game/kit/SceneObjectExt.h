#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace game {

/// Small scene-object, colour and vector helpers.
class SceneObjectExt {
public:
    /// Destroys every child object of `sceneObject` at the end of the frame.
    static void DestroyChildren(engine::SceneObject& sceneObject);
    /// Destroys every child object of `transform`'s object at the end of the frame.
    static void DestroyChildren(engine::Transform& transform);

    /// Reads "#RRGGBBAA", "RRGGBBAA" or "RRGGBB" (opaque) as red, green, blue, alpha in [0, 1].
    /// Text that is not hexadecimal throws `FormatError`; more than 32 bits throws `OverflowError`.
    static glm::vec4 ToColor(std::string_view color);

    /// `point` rotated about `pivot` by Euler angles in degrees (z, then x, then y).
    static glm::vec3 RotateAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                       const glm::vec3& angles);

    /// A routine to start on `component`: waits `delay` seconds of game time, calls `f` (if set), waits one
    /// more frame and ends.
    static engine::Routine DelayExec(engine::Component& component, std::function<void()> f, float delay);

    /// A screen position relative to the screen's centre (half sizes by integer division); z is dropped.
    static glm::vec2 OffsetScreen(const glm::vec3& rawScreenPos);
    /// A screen position relative to the screen's centre (half sizes by integer division).
    static glm::vec2 OffsetScreen(const glm::vec2& rawScreenPos);
};

} // namespace game
