#pragma once

#include "views/FeedbackEmitter.h"

#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class CanvasGroup;
} // namespace engine

namespace game {

/// Little marks that grow and fade where the screen is touched.
class TouchTrace : public engine::Cloneable<TouchTrace, FeedbackEmitter> {
public:
    /// The mark copied for each touch.
    engine::Ref<engine::CanvasGroup> _Template;
    /// Full-grown scale, times `_ScaleCurve` by age.
    glm::vec3 _Scale{1.0f};
    AttractionCurve _ScaleCurve = LinearCurve(0.25f, 1.0f);
    /// Marks every finger or mouse press on the screen by itself.
    bool _FollowPointers = false;

    /// Shows a mark at `originPos` (local under the container when `isLocal`, else world); dropped at
    /// the live limit.
    void PopUp(const glm::vec3& originPos, bool isLocal);
    /// Shows a mark at a screen point (pixels, origin bottom left) on the container's canvas.
    void PopUpAtScreenPoint(const glm::vec2& screen);

    void Awake() override;
    void Update() override;
    /// A clone carries the settings only.
    std::unique_ptr<engine::Component> Clone() const override;
    auto Refs() { return std::tie(_Template); }
};

} // namespace game
