/*
 * Takes a navigation graph through its whole life: built from a small scene, saved to a temporary
 * file, loaded by name, requested again, and replaced by a fresh scan. The manager is reached
 * through its instance, while the graph it loads is read from the navigation of the current host.
 * A second test covers the query with no graph present.
 */
#include "engine/nav/NavTestScene.h"

#include "flock/AIManager.h"
#include "support/TempAssets.h"

#include "engine/core/Errors.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::AIManager;
using namespace testsupport;

TEST(AIManager, LoadsAGraphOnceAndScansTheScene) {
    TempAssets assets;
    std::string bytes;
    {
        // The building host ends with this block, so the graph found later can only come from the
        // file.
        engine::Host builder;
        AddFloor(builder);
        AddWall(builder, {0, 0, 0}, {2, 1, 2});
        const std::vector<std::uint8_t> saved = ScanTestScene(builder).ToBytes();
        bytes.assign(saved.begin(), saved.end());
    }
    assets.WriteText("Custom/Nav/Test.bytes", bytes);

    engine::Host host;
    int calls = 0;
    AIManager::Instance().LoadLevelGraph("Nav/Test.bytes", [&calls] { ++calls; });
    // The callback has already run when the call returns, and it runs again below although the
    // repeated name loads nothing.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AIManager::Instance().graphByteAssets, "Nav/Test.bytes");
    engine::NavMesh* first = engine::Navigation::Of(host).Graph();
    ASSERT_NE(first, nullptr);
    const glm::vec3 node = AIManager::Instance().GetWalkableNode({0.0f, 0.5f, 0.0f});
    // The block covers -1 to 1 in x and z, so a walkable point near the origin must have one of
    // them at 1 or beyond.
    EXPECT_GE(std::max(std::abs(node.x), std::abs(node.z)), 1.0f) << "outside the block";

    AIManager::Instance().LoadLevelGraph("Nav/Test.bytes", [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(engine::Navigation::Of(host).Graph(), first) << "the same name is not loaded again";

    EXPECT_THROW(AIManager::Instance().LoadLevelGraph("Nav/Missing.bytes", nullptr),
                 engine::NullReferenceError);
    // Cutting off the last nine bytes gives a file that exists but ends early, which raises a
    // different error from a missing one.
    assets.WriteText("Custom/Nav/Broken.bytes", bytes.substr(0, bytes.size() - 9));
    EXPECT_THROW(AIManager::Instance().LoadLevelGraph("Nav/Broken.bytes", nullptr), engine::FormatError);

    // A scan replaces the loaded graph with one of this (empty but for a floor) scene.
    AddFloor(host);
    // Set before the scan, which takes the ground layer as walkable.
    engine::Navigation::Of(host).walkableLayers = engine::LayerBit(GroundLayer);
    bool scanned = false;
    AIManager::Instance().StartRoutine(AIManager::Instance().AsyncScan([&scanned] { scanned = true; }));
    EXPECT_TRUE(scanned) << "the scan runs to completion in the routine's first step";
    ASSERT_NE(engine::Navigation::Of(host).Graph(), first);
    const glm::vec3 open = AIManager::Instance().GetWalkableNode({0.0f, 0.5f, 0.0f});
    // Height is left out, since the query point lies 0.5 above the floor.
    EXPECT_LT(glm::length(glm::vec2(open.x, open.z)), 0.01f) << "no block any more";
}

TEST(AIManager, WalkableNodeNeedsAGraph) {
    engine::Host host;
    EXPECT_THROW(AIManager::Instance().GetWalkableNode({0, 0, 0}), engine::InvalidOperationError);
}

} // namespace
