/*
 * Supplies the engine's current navigation with a graph, either from saved bytes or by scanning
 * the scene, and answers nearest-point queries against it.
 */
#include "flock/AIManager.h"

#include "kit/ResourcePool.h"

#include "engine/assets/Asset.h"
#include "engine/core/Errors.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

#include <cstdint>
#include <span>

namespace game {

void AIManager::LoadLevelGraph(const std::string& fileName, std::function<void()> f) {
    if (fileName != graphByteAssets) {
        graphByteAssets = fileName;
        const std::shared_ptr<engine::TextAsset> asset =
            ResourcePool::Instance().GetCustomItem<engine::TextAsset>(fileName, false);
        if (!asset) {
            throw engine::NullReferenceError("Graph " + ResourcePool::CUSTOM_DIR + fileName +
                                             " does not exist");
        }
        const std::string& text = asset->Text();
        // A view over the asset's text, not a copy: `asset` has to stay alive until `FromBytes`
        // has returned.
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                  text.size());
        engine::Navigation::Current().SetGraph(engine::NavMesh::FromBytes(bytes));
    }
    // Runs also when the graph was already the one loaded last, so the caller gets its callback
    // either way.
    if (f) {
        f();
    }
}

engine::Routine AIManager::AsyncScan(std::function<void()> f) {
    engine::Navigation::Current().Scan();
    if (f) {
        f();
    }
    co_await engine::WaitForFrame();
}

glm::vec3 AIManager::GetWalkableNode(const glm::vec3& center) {
    const engine::NavMesh* graph = engine::Navigation::Current().Graph();
    if (graph == nullptr) {
        throw engine::InvalidOperationError("No navigation graph is loaded");
    }
    // When the graph finds no walkable point, the given position comes back unchanged.
    return graph->NearestWalkable(center).value_or(center);
}

} // namespace game
