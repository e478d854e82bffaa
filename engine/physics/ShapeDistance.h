#pragma once

#include "engine/physics/Separation.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// A convex shape as a core (a point, a segment along a local axis, or a box about the origin) rounded
/// by a radius; every collider shape is one. Sizes are world sizes, in the shape's local frame.
struct ShapeCore {
    enum class Kind { Point, Segment, Box };
    Kind kind = Kind::Point;
    /// Segment: half its length along `axis`. Box: half sizes.
    glm::dvec3 half{0.0};
    /// Segment: the local axis (0 = x, 1 = y, 2 = z).
    int axis = 1;
    double rounding = 0.0;
};

/// Nearest points between a segment and a shape's core, in the shape's local frame.
struct CoreContact {
    glm::dvec3 onSegment{0.0};
    glm::dvec3 onCore{0.0};
    double rounding = 0.0;
};

/// Exact distances between a capsule (a segment and a radius) and our collider shapes, in closed form
/// or by a converging search; no iteration tolerance leaks into normals.
namespace shape_distance {

/// Parameters `outS` on p1-q1 and `outT` on p2-q2 (each in [0, 1]) of the closest points between
/// two segments.
void ClosestSegmentParameters(const glm::dvec3& p1, const glm::dvec3& q1, const glm::dvec3& p2,
                              const glm::dvec3& q2, double& outS, double& outT);
/// Closest points between the segment a-b and the box of half sizes `half` about the origin.
void SegmentToBox(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& half, CoreContact& outContact);
/// Closest points between the segment a-b (in the shape's frame) and the shape's core.
void SegmentToCore(const ShapeCore& shape, const glm::dvec3& a, const glm::dvec3& b, CoreContact& outContact);
/// How the capsule around p1-p2 (world) stands against `shape` placed at `centre` turned by `turn`.
/// False when the capsule's axis touches the shape's core: there the way out is not defined.
bool CapsuleSeparation(const ShapeCore& shape, const glm::dmat3& turn, const glm::dvec3& centre,
                       const glm::vec3& p1, const glm::vec3& p2, float radius, Separation& outSeparation);

} // namespace shape_distance

} // namespace engine
