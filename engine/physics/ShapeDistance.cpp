#include "engine/physics/ShapeDistance.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine::shape_distance {

// Every shape we build is a core (a point, a segment or a box) rounded by a radius, so the nearest
// points between a segment and the core give the exact gap and the normal along it.

namespace {

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

void ClosestSegmentParameters(const glm::dvec3& p1, const glm::dvec3& q1, const glm::dvec3& p2,
                              const glm::dvec3& q2, double& s, double& t) {
    constexpr double kTiny = 1e-18;
    const glm::dvec3 d1 = q1 - p1;
    const glm::dvec3 d2 = q2 - p2;
    const glm::dvec3 r = p1 - p2;
    const double a = glm::dot(d1, d1);
    const double e = glm::dot(d2, d2);
    const double f = glm::dot(d2, r);
    if (a <= kTiny && e <= kTiny) {
        s = t = 0.0;
        return;
    }
    if (a <= kTiny) {
        s = 0.0;
        t = Clamp01(f / e);
        return;
    }
    const double c = glm::dot(d1, r);
    if (e <= kTiny) {
        t = 0.0;
        s = Clamp01(-c / a);
        return;
    }
    const double b = glm::dot(d1, d2);
    const double denominator = a * e - b * b;
    s = denominator > kTiny ? Clamp01((b * f - c * e) / denominator) : 0.0;
    t = (b * s + f) / e;
    if (t < 0.0) {
        t = 0.0;
        s = Clamp01(-c / a);
    } else if (t > 1.0) {
        t = 1.0;
        s = Clamp01((b - c) / a);
    }
}

// The squared distance to a convex set is convex along the segment, so a golden-section search finds
// its minimum; where it is flat (the segment runs along a face) any point of the flat part will do.
void SegmentToBox(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& half, CoreContact& out) {
    const auto squaredGap = [&](double t) {
        const glm::dvec3 point = a + (b - a) * t;
        const glm::dvec3 gap = point - glm::clamp(point, -half, half);
        return glm::dot(gap, gap);
    };
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double low = 0.0;
    double high = 1.0;
    double left = high - ratio * (high - low);
    double right = low + ratio * (high - low);
    double leftGap = squaredGap(left);
    double rightGap = squaredGap(right);
    for (int i = 0; i < 40; ++i) { // narrows it to a few billionths of the segment
        if (leftGap <= rightGap) {
            high = right;
            right = left;
            rightGap = leftGap;
            left = high - ratio * (high - low);
            leftGap = squaredGap(left);
        } else {
            low = left;
            left = right;
            leftGap = rightGap;
            right = low + ratio * (high - low);
            rightGap = squaredGap(right);
        }
    }
    double t = (low + high) * 0.5;
    // The ends are where a search inside the interval never quite arrives.
    if (squaredGap(0.0) <= squaredGap(t)) {
        t = 0.0;
    }
    if (squaredGap(1.0) < squaredGap(t)) {
        t = 1.0;
    }
    out.onSegment = a + (b - a) * t;
    out.onCore = glm::clamp(out.onSegment, -half, half);
}

void SegmentToCore(const ShapeCore& shape, const glm::dvec3& a, const glm::dvec3& b, CoreContact& out) {
    out.rounding = shape.rounding;
    switch (shape.kind) {
    case ShapeCore::Kind::Point: {
        double s = 0.0;
        double t = 0.0;
        ClosestSegmentParameters(a, b, glm::dvec3(0.0), glm::dvec3(0.0), s, t);
        out.onSegment = a + (b - a) * s;
        out.onCore = glm::dvec3(0.0);
        return;
    }
    case ShapeCore::Kind::Segment: {
        glm::dvec3 axis(0.0);
        axis[shape.axis] = shape.half[shape.axis];
        double s = 0.0;
        double t = 0.0;
        ClosestSegmentParameters(a, b, -axis, axis, s, t);
        out.onSegment = a + (b - a) * s;
        out.onCore = -axis + 2.0 * axis * t;
        return;
    }
    case ShapeCore::Kind::Box:
        SegmentToBox(a, b, shape.half, out);
        out.rounding = shape.rounding;
        return;
    }
}

bool CapsuleSeparation(const ShapeCore& shape, const glm::dmat3& turn, const glm::dvec3& centre,
                       const glm::vec3& p1, const glm::vec3& p2, float radius, Separation& out) {
    const glm::dmat3 inverse = glm::transpose(turn);
    CoreContact contact;
    SegmentToCore(shape, inverse * (glm::dvec3(p1) - centre), inverse * (glm::dvec3(p2) - centre), contact);
    const glm::dvec3 apart = contact.onSegment - contact.onCore;
    const double length = glm::length(apart);
    if (length < 1e-9) {
        return false;
    }
    const glm::dvec3 normal = apart / length;
    out.distance = static_cast<float>(length - contact.rounding - std::max(radius, 0.0f));
    out.normal = glm::vec3(turn * normal);
    out.point = glm::vec3(turn * (contact.onCore + normal * contact.rounding) + centre);
    return true;
}

} // namespace engine::shape_distance
