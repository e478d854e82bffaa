#pragma once

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <string>

namespace testsupport {

/// A headless host with a screen size and helpers to build canvases and elements.
class UiTestScene {
public:
    explicit UiTestScene(int width = 1080, int height = 1920) {
        engine::Screen::SetSize(width, height);
        engine::Input::Reset();
    }
    ~UiTestScene() { engine::Input::Reset(); }

    engine::Host host;

    engine::Canvas& AddCanvas(const std::string& name, int sortingOrder) {
        engine::SceneObject& object = host.GetScene().CreateObject(name);
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    /// An element under `parent`, anchored at `anchor` with its pivot there.
    engine::RectTransform& AddRect(const std::string& name, engine::Component& parent,
                                   const glm::vec2& anchor, const glm::vec2& size,
                                   const glm::vec2& position = glm::vec2(0.0f)) {
        engine::SceneObject& object = host.GetScene().CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.Place(anchor, size, position);
        return rect;
    }

    /// An element with a plain image that takes hits.
    engine::UiImage& AddImage(const std::string& name, engine::Component& parent, const glm::vec2& anchor,
                            const glm::vec2& size, const glm::vec2& position = glm::vec2(0.0f)) {
        return AddRect(name, parent, anchor, size, position).GetSceneObject().AddComponent<engine::UiImage>();
    }

    /// Puts finger 1 down, moves it, or lifts it, and runs a frame.
    void Finger(const glm::vec2& screen, bool down, int id = 1) {
        engine::Input::SetFinger(id, screen, down);
        host.Step(1);
    }

    /// A press and release at one point.
    void Tap(const glm::vec2& screen) {
        Finger(screen, true);
        Finger(screen, false);
        host.Step(1);
    }
};

} // namespace testsupport
