#pragma once

#include "kit/SceneSingleton.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <string>

#include <glm/vec3.hpp>

namespace game {

/// The scene's navigation graph: loads a saved graph, scans the scene into one, and finds the walkable
/// point nearest to a position.
class AIManager : public SceneSingleton<AIManager> {
public:
    /// Resource path (under "Custom/") of the graph loaded last.
    std::string graphByteAssets;

    /// Loads the graph at "Custom/" + `fileName` unless it is the one loaded last, then calls `f`.
    /// A missing resource throws `NullReferenceError`, a damaged one `FormatError`.
    void LoadLevelGraph(const std::string& fileName, std::function<void()> f);
    /// A routine: scans the scene into the active graph in its first step, calls `f`, ends a frame later.
    engine::Routine AsyncScan(std::function<void()> f);
    /// The walkable point nearest to `center`; throws `InvalidOperationError` without a graph.
    glm::vec3 GetWalkableNode(const glm::vec3& center);
};

} // namespace game
