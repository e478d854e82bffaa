#pragma once

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace game {

/// Vector helpers with the host's conventions for the degenerate cases.
struct VectorMath {
    /// The unit vector along `v`; zero for a vector of zero or almost zero length.
    static glm::vec3 Normalized(const glm::vec3& v) {
        const float length = glm::length(v);
        return length > 1e-5f ? v / length : glm::vec3(0.0f);
    }
    /// `v` shortened to `maxLength` when it is longer.
    static glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
        const float length = glm::length(v);
        return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
    }
    /// `v` with y set to 0.
    static glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
    /// The mean of `points`; zero for none.
    static glm::vec3 Average(const std::vector<glm::vec3>& points) {
        if (points.empty()) {
            return glm::vec3(0.0f);
        }
        glm::vec3 sum(0.0f);
        for (const glm::vec3& point : points) {
            sum += point;
        }
        return sum / static_cast<float>(points.size());
    }
};

} // namespace game
