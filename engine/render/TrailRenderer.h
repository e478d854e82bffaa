#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// A point of a trail: where the object was, and when (game time).
struct TrailPoint {
    glm::vec3 position{0.0f};
    double time = 0.0;
};

/// Leaves a ribbon behind its object: points recorded after each frame's LateUpdate while emitting,
/// each living `Time` seconds; the ribbon narrows from `StartWidth` to `EndWidth` and fades from
/// `StartColor` to `EndColor` along its age. Enabling the component starts a fresh trail.
class TrailRenderer : public Cloneable<TrailRenderer> {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other);

    /// Seconds a point of the trail lives.
    float Time() const { return time; }
    void SetTime(float seconds);
    float StartWidth() const { return startWidth; }
    float EndWidth() const { return endWidth; }
    void SetWidth(float atHead, float atTail);
    const glm::vec4& StartColor() const { return startColor; }
    const glm::vec4& EndColor() const { return endColor; }
    void SetColor(const glm::vec4& atHead, const glm::vec4& atTail);
    /// Records new points (the old ones still fade out when off).
    bool Emitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    /// A new point is recorded once the object moved this far from the last one.
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float value) { minVertexDistance = value; }
    /// Forgets every point.
    void Clear() { points.clear(); }

    /// The recorded points, oldest first; the head follows the object.
    const std::vector<TrailPoint>& Points() const { return points; }
    /// Records the object's position at `now` and drops points older than `Time`. The render scene calls it.
    void Record(double now);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;

    std::vector<TrailPoint> points;
    float time = 0.3f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::size_t sceneIndex = static_cast<std::size_t>(-1);
};

} // namespace engine
