#pragma once

#include "flock/SimplePathPoint.h"

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

/// A path through a list of points (the children of a root, or chosen transforms), optionally closed
/// into a loop and smoothed by cubic interpolation, with the closest point of the path to a position
/// or a ray. The points are read afresh from their transforms at every call.
class SimplePath : public engine::Cloneable<SimplePath> {
public:
    engine::Ref<engine::Transform> _PathRoot;
    /// The points of `TransformSelection`; none counts as no points.
    std::optional<std::vector<engine::Ref<engine::Transform>>> _Points;
    SimplePathPoint _PathPoint = SimplePathPoint::TransformChildren;
    bool _Loop = false;
    /// Points per segment; 1 gives the control points themselves.
    std::int32_t _Smoothing = 1;
    /// From the end of the nearest segment to the closest point, as the last closest-point query found it.
    static inline glm::vec3 lastWorldNormal{0.0f, 0.0f, 1.0f};

    /// Points of the path with `smoothing` points per segment (negative: `_Smoothing`).
    int GetPointCount(int smoothing) const;
    /// Every point of the path.
    std::vector<glm::vec3> GetPoints() const;
    /// Point `index` of the path; throws `InvalidOperationError` with fewer than 2 raw points.
    glm::vec3 GetPoint(int index) const;
    /// The smoothed path at a fractional control-point index.
    glm::vec3 GetSmoothedPoint(float index) const;
    /// World position of raw point `index`, wrapped for a loop and clamped otherwise.
    glm::vec3 GetPointRaw(int index, int count) const;
    /// `a` modulo `b`, never negative; `a` for `b` = 0.
    static int Mod(int a, int b);
    /// Cubic through `b` (t = 0) and `c` (t = 1).
    static float CubicInterpolate(float a, float b, float c, float d, float t);

    /// The path's point closest to `position`, and the indices of the segment holding it.
    bool TryGetClosest(const glm::vec3& position, glm::vec3& closestPoint, int& indexA, int& indexB) const;
    bool TryGetClosest(const glm::vec3& position, glm::vec3& closestPoint) const;
    /// The path's point closest to the line of `ray`, and the indices of the segment holding it.
    bool TryGetClosest(const engine::Ray& ray, glm::vec3& closestPoint, int& indexA, int& indexB) const;
    bool TryGetClosest(const engine::Ray& ray, glm::vec3& currentPoint) const;
    /// Moves `currentPoint` along the path towards the ray's closest point by at most `maximumDelta`.
    bool TryGetClosest(const engine::Ray& ray, glm::vec3& currentPoint, float maximumDelta) const;

    /// The point of the segment `origin` .. `origin` + `direction` nearest to `position`.
    static glm::vec3 GetClosestPoint(const glm::vec3& position, const glm::vec3& origin,
                                     const glm::vec3& direction);
    /// The point of that segment nearest to the ray's line; `origin` when they are parallel.
    static glm::vec3 GetClosestPoint(const engine::Ray& ray, const glm::vec3& origin,
                                     const glm::vec3& direction);
    /// Distance from `point` to its projection on the ray's line.
    static float GetClosestDistance(const engine::Ray& ray, const glm::vec3& point);

private:
    // The segment loop both closest-point queries share: `closestOn(origin, direction)` gives a
    // segment's candidate, `distanceTo(point)` how far it is from what was asked about.
    template <typename Closest, typename Distance>
    bool ClosestOnSegments(Closest closestOn, Distance distanceTo, glm::vec3& closestPoint, int& indexA,
                           int& indexB) const;
    int RawCount() const;
    const engine::Transform* RawPoint(int index) const;
};

} // namespace game
