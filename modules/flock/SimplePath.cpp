/*
 * Lays a smooth curve through a set of transforms and finds the place on it closest to a position
 * or a ray. Raw points are wrapped or clamped by index, `GetPoint` interpolates between them, and
 * the searches treat the curve as straight pieces between those finer points. Positions are read
 * from the transforms on every call, so a moved transform changes the path at once, and every
 * search samples the whole curve again.
 */
#include "flock/SimplePath.h"

#include "kit/VectorMath.h"

#include "engine/core/Errors.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

namespace game {

// A missing list or root counts as zero points, which gives an empty path in `GetPointCount` and
// an exception in `GetPoint`.
int SimplePath::RawCount() const {
    if (_PathPoint == SimplePathPoint::TransformSelection) {
        return _Points ? static_cast<int>(_Points->size()) : 0;
    }
    const engine::Transform* root = _PathRoot.Get();
    return root ? root->ChildCount() : 0;
}

// Does no checking of its own: the source must exist and `index` must be in range, which
// `GetPointRaw` sees to by wrapping or clamping it first.
const engine::Transform* SimplePath::RawPoint(int index) const {
    if (_PathPoint == SimplePathPoint::TransformSelection) {
        return (*_Points)[static_cast<std::size_t>(index)].Get();
    }
    return _PathRoot->GetChild(index);
}

int SimplePath::GetPointCount(int smoothing) const {
    // A negative argument means the path's own setting, which is how the methods here call it.
    if (smoothing < 0) {
        smoothing = _Smoothing;
    }
    const int n = RawCount();
    if (smoothing <= 0 || n < 2) {
        return 0;
    }
    // A loop has one more stretch, from the last point back to the first. Four points at smoothing
    // 6 give 25 points as a loop and 19 as an open path; the extra 1 is the end point, which in a
    // loop repeats the first.
    return _Loop ? smoothing * n + 1 : smoothing * (n - 1) + 1;
}

std::vector<glm::vec3> SimplePath::GetPoints() const {
    const int count = GetPointCount(-1);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        points.push_back(GetPoint(i));
    }
    return points;
}

glm::vec3 SimplePath::GetPoint(int index) const {
    const int n = RawCount();
    if (n <= 1) {
        throw engine::InvalidOperationError("You need a minimum of 2 points to draw the line.");
    }
    if (_Smoothing <= 0) {
        return GetPointRaw(index, n);
    }
    // Turns a fine index into a raw one with a fraction: at smoothing 6, index 15 becomes 2.5,
    // halfway through the stretch from raw point 2 to raw point 3.
    return GetSmoothedPoint(static_cast<float>(index) / static_cast<float>(_Smoothing));
}

glm::vec3 SimplePath::GetSmoothedPoint(float index) const {
    const int n = RawCount();
    if (n < 2) {
        throw engine::InvalidOperationError("");
    }
    const int i = static_cast<int>(index);
    const float t = std::abs(index - static_cast<float>(i));
    // The stretch runs from p1 to p2; p0 and p3 only shape the bend. At the ends of an open path
    // the missing neighbours are clamped to the end point, so the last index, with t = 0, lands
    // exactly on the last point.
    const glm::vec3 p0 = GetPointRaw(i - 1, n);
    const glm::vec3 p1 = GetPointRaw(i, n);
    const glm::vec3 p2 = GetPointRaw(i + 1, n);
    const glm::vec3 p3 = GetPointRaw(i + 2, n);
    return {CubicInterpolate(p0.x, p1.x, p2.x, p3.x, t), CubicInterpolate(p0.y, p1.y, p2.y, p3.y, t),
            CubicInterpolate(p0.z, p1.z, p2.z, p3.z, t)};
}

glm::vec3 SimplePath::GetPointRaw(int index, int count) const {
    // With six points, index -1 means point 5 in a loop and point 0 in an open path.
    index = _Loop ? Mod(index, count) : std::clamp(index, 0, count - 1);
    const engine::Transform* point = RawPoint(index);
    if (point == nullptr) {
        throw engine::NullReferenceError("Path point " + std::to_string(index) + " is gone");
    }
    return point->Position();
}

int SimplePath::Mod(int a, int b) {
    if (b == 0) {
        return a;
    }
    // The C++ remainder takes the sign of `a`: -1 % 6 is -1, and adding 6 gives the wanted 5.
    const int r = a % b;
    return r < 0 ? r + b : r;
}

// Gives b at t = 0 and c at t = 1, so the curve passes through every raw point. The slope is c - a
// at the start and d - b at the end, which is also the next stretch's starting slope, so stretches
// join without a kink. For 0, 1, 2, 3 and t = 0.5 the result is 1.5.
float SimplePath::CubicInterpolate(float a, float b, float c, float d, float t) {
    const float a0 = d - c - a + b;
    const float a1 = a - b - a0;
    const float a2 = c - a;
    const float a3 = b;
    return a0 * t * t * t + a1 * t * t + a2 * t + a3;
}

// Shared search behind the position and ray overloads, which differ only in the two functions they
// pass. With fewer than two points it returns false and leaves the outputs untouched. Although
// const, it overwrites `lastWorldNormal`.
template <typename Closest, typename Distance>
bool SimplePath::ClosestOnSegments(Closest closestOn, Distance distanceTo, glm::vec3& closestPoint,
                                   int& indexA, int& indexB) const {
    const int count = GetPointCount(-1);
    if (count < 2) {
        return false;
    }
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 start = GetPoint(0);
    for (int i = 1; i < count; ++i) {
        const glm::vec3 end = GetPoint(i);
        const glm::vec3 c = closestOn(start, end - start);
        const float distance = distanceTo(c);
        // The strict comparison keeps the earlier segment on a tie, for instance when the closest
        // place is a point shared by two segments.
        if (distance < best) {
            best = distance;
            indexA = i - 1;
            indexB = i;
            closestPoint = c;
            lastWorldNormal = VectorMath::Normalized(c - end);
        }
        start = end;
    }
    return true;
}

bool SimplePath::TryGetClosest(const glm::vec3& position, glm::vec3& closestPoint, int& indexA,
                               int& indexB) const {
    return ClosestOnSegments(
        [&](const glm::vec3& origin, const glm::vec3& direction) {
            return GetClosestPoint(position, origin, direction);
        },
        [&](const glm::vec3& c) { return glm::distance(position, c); }, closestPoint, indexA, indexB);
}

bool SimplePath::TryGetClosest(const glm::vec3& position, glm::vec3& closestPoint) const {
    int a = 0;
    int b = 0;
    return TryGetClosest(position, closestPoint, a, b);
}

bool SimplePath::TryGetClosest(const engine::Ray& ray, glm::vec3& closestPoint, int& indexA,
                               int& indexB) const {
    return ClosestOnSegments(
        [&](const glm::vec3& origin, const glm::vec3& direction) {
            return GetClosestPoint(ray, origin, direction);
        },
        [&](const glm::vec3& c) { return GetClosestDistance(ray, c); }, closestPoint, indexA, indexB);
}

bool SimplePath::TryGetClosest(const engine::Ray& ray, glm::vec3& currentPoint) const {
    int a = 0;
    int b = 0;
    return TryGetClosest(ray, currentPoint, a, b);
}

// `currentPoint` is both input and output: it moves towards the place closest to the ray by at
// most `maximumDelta`. A limit of zero or less means no limit, so it goes there directly.
bool SimplePath::TryGetClosest(const engine::Ray& ray, glm::vec3& currentPoint, float maximumDelta) const {
    if (maximumDelta <= 0.0f) {
        return TryGetClosest(ray, currentPoint);
    }
    glm::vec3 target(0.0f);
    if (!TryGetClosest(ray, target)) {
        return false;
    }
    const glm::vec3 moved = engine::MoveTowards(currentPoint, target, maximumDelta);
    // The limited step is a straight line that may cut a corner, so the result is put back onto
    // the path.
    return TryGetClosest(moved, currentPoint);
}

glm::vec3 SimplePath::GetClosestPoint(const glm::vec3& position, const glm::vec3& origin,
                                      const glm::vec3& direction) {
    // `direction` spans the whole segment and is not normalised, so t is a fraction of its length.
    // For a segment from 0 to 4 on x, a position at x = 3 gives 12 / 16 = 0.75, and one at x = 6
    // is clamped to the end. Two equal points would divide zero by zero, hence the early return.
    const float lengthSquared = glm::dot(direction, direction);
    if (lengthSquared == 0.0f) {
        return origin;
    }
    const float t = std::clamp(glm::dot(position - origin, direction) / lengthSquared, 0.0f, 1.0f);
    return origin + direction * t;
}

glm::vec3 SimplePath::GetClosestPoint(const engine::Ray& ray, const glm::vec3& origin,
                                      const glm::vec3& direction) {
    // The cross product is zero when ray and segment are parallel or either has no length; no
    // single place is closest then, and the segment's start is used. Otherwise, a ray from (1, 2,
    // 0) along +z and a segment from 0 to (4, 0, 0) give t = 4 / 16 = 0.25, the point (1, 0, 0).
    const glm::vec3 w = glm::cross(ray.direction, direction);
    const float lengthSquared = glm::dot(w, w);
    if (lengthSquared == 0.0f) {
        return origin;
    }
    const float t =
        std::clamp(glm::dot(glm::cross(ray.direction, ray.origin - origin), w) / lengthSquared, 0.0f, 1.0f);
    return origin + direction * t;
}

float SimplePath::GetClosestDistance(const engine::Ray& ray, const glm::vec3& point) {
    const float lengthSquared = glm::dot(ray.direction, ray.direction);
    if (lengthSquared == 0.0f) {
        return glm::distance(point, ray.origin);
    }
    // t is not clamped, so the ray counts as a line running both ways: from the origin along +z,
    // the point (3, 0, -4) is at distance 3. Dividing by the squared length lets the direction
    // have any length.
    const float t = glm::dot(point - ray.origin, ray.direction) / lengthSquared;
    return glm::distance(point, ray.origin + ray.direction * t);
}

} // namespace game
