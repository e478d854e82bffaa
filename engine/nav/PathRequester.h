#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/nav/NavPath.h"

#include <cstdint>

namespace engine {

/// Asks the host's pathfinder for paths on behalf of its object. A request made in one frame is answered
/// in the next, on the main thread, through `pathCallback`; a newer request replaces one still waiting.
/// The path handed to the callback is reused by the next answer.
class PathRequester : public Cloneable<PathRequester, Component> {
public:
    PathRequester() = default;
    /// A clone keeps the settings; handlers and requests stay with the original.
    PathRequester(const PathRequester& other) : Cloneable(other), maxSnapDistance(other.maxSnapDistance) {}

    /// Called with each answer (a path, or one whose `error` is set).
    Event<const NavPath&> pathCallback;
    /// How far an end may lie from walkable ground (on the ground plane) and still be snapped onto it.
    float maxSnapDistance = 0.6f;

    /// Asks for a path from `start` to `end`.
    void StartPath(const glm::vec3& start, const glm::vec3& end);
    /// Whether no request is waiting.
    bool IsDone() const { return !pending; }
    /// The last answer.
    const NavPath& LastPath() const { return path; }

    void Update() override;
    void OnDisable() override;

private:
    NavPath path;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    std::int64_t requestFrame = 0;
    bool pending = false;
};

} // namespace engine
