#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

/// The answer to one path request: the corner points from start to target, or an error text.
struct NavPath {
    /// Waypoints from the start (snapped onto the mesh) to the target; empty when `error` is set.
    std::vector<glm::vec3> vectorPath;
    /// The search failed: no walkable point near an end, or the target cannot be reached.
    bool error = false;
    /// Why the search failed; empty on success.
    std::string errorLog;
    /// The points that were asked for.
    glm::vec3 startPoint{0.0f};
    glm::vec3 endPoint{0.0f};

    /// Clears the result, keeping the storage for the next one.
    void Reset() {
        vectorPath.clear();
        error = false;
        errorLog.clear();
    }
};

} // namespace engine
