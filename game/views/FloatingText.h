#pragma once

#include "views/FeedbackEmitter.h"

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Text;
} // namespace engine

namespace game {

/// Which kind of label a `FloatingText` copies.
enum class FloatingTextTarget : std::int32_t { Text = 0, TMP = 1 };

/// Text labels that pop up, drift by `_Speed` and fade: damage numbers, "+score" and the like.
class FloatingText : public engine::Cloneable<FloatingText, FeedbackEmitter> {
public:
    FloatingTextTarget _TargetType = FloatingTextTarget::Text;
    /// The label copied in `Text` mode.
    engine::Ref<engine::Text> _Template;
    /// The label copied in `TMP` mode; the host has one label kind, so it is a text label as well.
    engine::Ref<engine::Text> _TemplateTMP;
    /// Drift per second, in each instance's own axes.
    glm::vec3 _Speed{0.0f, 1.0f, 0.0f};

    /// Shows `text` at `originPos` (a local position under the container when `isLocal`, else a world
    /// position); dropped at the live limit.
    void PopUp(const std::string& text, const glm::vec3& originPos, bool isLocal);
    /// Shows `text` where the world point `world` appears through `camera` on the container's canvas
    /// (damage numbers over the arena); nothing when the point is behind the camera or the container
    /// is not on a canvas yet.
    void PopUpAtWorldPoint(const std::string& text, const glm::vec3& world, const engine::Camera& camera);
    /// The template of the current target type, or null.
    engine::Text* CurrentTemplate() const;

    void Awake() override;
    void Update() override;
    /// A clone carries the settings only.
    std::unique_ptr<engine::Component> Clone() const override;
    auto Refs() { return std::tie(_Template, _TemplateTMP); }
};

} // namespace game
