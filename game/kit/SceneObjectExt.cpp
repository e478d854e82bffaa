/*
 * Stateless helpers for scene objects, colour text, rotation, delayed calls and screen positions.
 * The Transform and three-component overloads only convert their argument and forward to the main
 * version. DelayExec is a coroutine, so its body advances as the routine is resumed, while the
 * others finish within the call.
 */
#include "kit/SceneObjectExt.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <string>

namespace game {

void SceneObjectExt::DestroyChildren(engine::SceneObject& sceneObject) {
    for (engine::SceneObject* child : sceneObject.Children()) {
        sceneObject.GetScene().Destroy(*child);
    }
}

void SceneObjectExt::DestroyChildren(engine::Transform& transform) {
    DestroyChildren(transform.GetSceneObject());
}

glm::vec4 SceneObjectExt::ToColor(std::string_view color) {
    std::string text(color);
    if (text.starts_with('#')) {
        text.erase(0, 1);
    }
    if (text.size() == 6) {
        text += "FF";
    }
    // Reached by an empty string and by a lone "#".
    if (text.empty()) {
        throw engine::FormatError("Could not find any recognizable digits.");
    }
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            throw engine::FormatError("Additional non-parsable characters are at the end of the string.");
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Testing after each digit keeps the 64-bit value from wrapping, as it is at most 32 bits
        // wide before the next multiplication. The value is tested, not the length, so extra
        // leading zeros pass.
        if (value > 0xFFFFFFFFull) {
            throw engine::OverflowError("Value was either too large or too small for a UInt32.");
        }
    }
    // Red sits in the top byte and alpha in the lowest: "#FF8000" becomes FF8000FF, giving 1,
    // 128/255 (about 0.502), 0 and 1.
    const auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

glm::vec3 SceneObjectExt::RotateAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                            const glm::vec3& angles) {
    // The offset from the pivot is turned, then moved back: point (2,0,0) about pivot (1,0,0) by
    // 180 degrees on y gives (0,0,0).
    return pivot + engine::EulerToQuat(angles) * (point - pivot);
}

// The callback is taken by value so that the coroutine frame owns it across the wait.
engine::Routine SceneObjectExt::DelayExec(engine::Component& /*component*/, std::function<void()> f,
                                          float delay) {
    co_await engine::WaitForSeconds(delay);
    if (f) {
        f();
    }
    co_await engine::WaitForFrame();
}

glm::vec2 SceneObjectExt::OffsetScreen(const glm::vec3& rawScreenPos) {
    return OffsetScreen(glm::vec2(rawScreenPos.x, rawScreenPos.y));
}

glm::vec2 SceneObjectExt::OffsetScreen(const glm::vec2& rawScreenPos) {
    const int halfWidth = engine::Screen::Width() / 2;
    const int halfHeight = engine::Screen::Height() / 2;
    // On a screen 1921 wide the half is 960, so x runs from -960 at 0 to 961 at 1921.
    return {rawScreenPos.x - static_cast<float>(halfWidth), rawScreenPos.y - static_cast<float>(halfHeight)};
}

} // namespace game
