/*
 * Checks the flock demo from its data to its programs: the shipped navigation graph against a
 * fresh scan, the flock after twenty seconds of simulation, the lookup of scenes by name, and the
 * arena and pop-tool executables. The executables run as separate processes, so those tests judge
 * them by exit code and printed text. An unknown scene must end with 2, a damaged graph with 1.
 */
#include "flock/FlockScene.h"
#include "app/scenes/SceneRegistry.h"
#include "support/Command.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include "flock/Boid.h"
#include "flock/BoidManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <glm/geometric.hpp>

namespace {

// Returns the raw bytes; binary mode keeps line-end conversion from changing them. A file that
// cannot be opened gives an empty vector and no error, which then shows up as a mismatch in the
// caller.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FlockScene, ShippedGraphIsAScanOfTheDemoArena) {
    engine::Host host;
    // The colliders and the settings must both be in place before Scan, as the result is compared
    // with the shipped file byte for byte.
    arena::AddFlockArenaColliders(host);
    engine::Navigation& navigation = engine::Navigation::Of(host);
    arena::ConfigureFlockNavigation(navigation);
    navigation.Scan();
    const std::vector<std::uint8_t> shipped =
        ReadFile(std::filesystem::path(POP_TEST_ASSETS_DIR) / "Custom" / arena::FlockGraphResource);
    EXPECT_EQ(navigation.Graph()->ToBytes(), shipped) << "run `pop-tool nav scan` after changing the arena";
}

TEST(FlockScene, FlockKeepsUpWithTheHero) {
    testsupport::LogCapture log;
    engine::Host host;
    arena::BuildFlockScene(host);
    host.Step(45 * 20);
    const auto* flock = host.GetScene().FindObjectOfType<game::BoidManager>();
    ASSERT_NE(flock, nullptr);
    ASSERT_EQ(flock->AllBoids().size(), static_cast<std::size_t>(arena::FlockBoids));
    const engine::NavMesh& graph = *engine::Navigation::Of(host).Graph();
    double distance = 0.0;
    int offGround = 0;
    for (const game::Boid* boid : flock->AllBoids()) {
        const glm::vec3 p = boid->GetTransform().Position();
        distance += glm::distance(p, flock->GetTransform().Position());
        // The search is confined to a small box around the boid, so an empty result means that no
        // walkable ground is near it.
        const std::optional<glm::vec3> ground = graph.NearestWalkable(p, glm::vec3(0.5f, 1.0f, 0.5f));
        offGround += ground ? 0 : 1;
    }
    EXPECT_LT(distance / arena::FlockBoids, 3.0) << "mean distance of a boid to the hero";
    EXPECT_EQ(offGround, 0) << "boids inside blocks or beyond the walls";
    // The hero's loop keeps every retreat target within reach of walkable ground.
    EXPECT_FALSE(log.Contains("Error Path")) << testing::PrintToString(log.Messages(engine::LogType::Error));
}

TEST(SceneRegistry, FindsScenesByNameAndListsThemForAnUnknownOne) {
    const arena::SceneRegistry& scenes = arena::SceneRegistry::Builtin();
    ASSERT_NE(scenes.Find("flock"), nullptr);
    // Names are matched with their case.
    EXPECT_EQ(scenes.Find("Flock"), nullptr);
    EXPECT_EQ(scenes.UnknownSceneMessage("nope"),
              "Unknown scene 'nope'; known scenes: flock, pyramids, grass");

    // The redirection joins the error stream to the captured output, so the message is found on
    // either stream.
    const testsupport::CommandResult run =
        testsupport::RunShell(std::string(POP_ARENA_PATH) + " --scene nope --headless 2>&1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("Unknown scene 'nope'; known scenes: flock, pyramids, grass"),
              std::string::npos)
        << run.output;
}

TEST(PopToolNav, ScanWritesAGraphThatInfoDescribesAndInfoRefusesOtherFiles) {
    testsupport::TempFolder folder;
    const std::filesystem::path graph = folder.Path() / "arena.bytes";
    const testsupport::CommandResult scan = testsupport::RunPopTool("nav scan --out " + graph.string());
    ASSERT_EQ(scan.exitCode, 0) << scan.output;
    const testsupport::CommandResult info = testsupport::RunPopTool("nav info " + graph.string());
    EXPECT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("format: version 1"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("agent: radius 0.30"), std::string::npos) << info.output;

    std::vector<std::uint8_t> bytes = ReadFile(graph);
    // Cuts the tail off a graph that was read successfully just before, so the shorter length is
    // what makes the tool refuse it. The file must be longer than 100 bytes, since the size is
    // unsigned.
    bytes.resize(bytes.size() - 100);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // tool opens the file.
    std::ofstream(graph, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const testsupport::CommandResult truncated = testsupport::RunPopTool("nav info " + graph.string());
    EXPECT_EQ(truncated.exitCode, 1);
    EXPECT_NE(truncated.output.find("truncated"), std::string::npos) << truncated.output;
}

} // namespace
