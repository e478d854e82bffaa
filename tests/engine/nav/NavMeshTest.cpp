/*
 * Scans a small scene into a navigation mesh and checks the paths found on it, the saved form of
 * the mesh and the component that answers path requests. The fixture's constructor only places a
 * floor, a wall, a closed room and a block; the mesh comes from ScanTestScene, so a test can add
 * more geometry before it scans. Paths are judged by geometry, with Crosses sampling them against
 * a footprint, or by their exact error text. Requests made through PathRequester are answered by a
 * callback during a later host step.
 */
#include "engine/nav/NavTestScene.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/PathRequester.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace {

using engine::NavMesh;
using engine::NavPath;
using namespace testsupport;

// Looks from above: height is ignored and footprint holds full sizes, hence the halves. A point
// exactly on the edge counts as outside.
bool InsideRect(const glm::vec3& p, const glm::vec3& center, const glm::vec3& footprint) {
    return std::abs(p.x - center.x) < footprint.x * 0.5f && std::abs(p.z - center.z) < footprint.z * 0.5f;
}

/// Whether any point of the polyline passes through the rectangle (sampled every 2 cm).
bool Crosses(const std::vector<glm::vec3>& path, const glm::vec3& center, const glm::vec3& footprint) {
    // A path with fewer than two points has no legs and crosses nothing.
    for (std::size_t i = 1; i < path.size(); ++i) {
        // The extra step keeps samples less than 2 cm apart and the count at least 1, so two equal
        // points do not cause a division by zero. A leg of 1.01 m gives 50 + 1 = 51 steps.
        const int steps = static_cast<int>(glm::distance(path[i - 1], path[i]) / 0.02f) + 1;
        for (int k = 0; k <= steps; ++k) {
            if (InsideRect(glm::mix(path[i - 1], path[i], float(k) / float(steps)), center, footprint)) {
                return true;
            }
        }
    }
    return false;
}

class NavMeshTest : public testing::Test {
protected:
    NavMeshTest() {
        AddFloor(host);
        AddWall(host, WallCenter, WallFootprint);
        AddClosedRoom(host, RoomCenter, 2.0f);
        AddWall(host, BlockCenter, BlockFootprint);
    }

    // In plan the wall covers x from -3 to 3 and z from -0.2 to 0.2, and the block x from -5 to -3
    // and z from 2 to 4. The tests' start and target points are chosen around these numbers.
    static constexpr glm::vec3 WallCenter{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 WallFootprint{6.0f, 1.0f, 0.4f};
    static constexpr glm::vec3 RoomCenter{4.0f, 0.0f, 4.0f};
    static constexpr glm::vec3 BlockCenter{-4.0f, 0.0f, 3.0f};
    static constexpr glm::vec3 BlockFootprint{2.0f, 1.0f, 2.0f};
    engine::Host host;
};

TEST_F(NavMeshTest, PathGoesAroundAWall) {
    const NavMesh& mesh = ScanTestScene(host);
    NavPath path;
    ASSERT_TRUE(mesh.FindPath({0, 0, -2}, {0, 0, 2}, path, 0.6f)) << path.errorLog;
    ASSERT_GE(path.vectorPath.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(path.vectorPath.front().z, -2.0f, 0.05f);
    EXPECT_NEAR(path.vectorPath.back().z, 2.0f, 0.05f);
    EXPECT_FALSE(Crosses(path.vectorPath, WallCenter, WallFootprint));
    // Around the end of the wall (x = +-3), keeping the agent radius from it.
    bool passesEnd = false;
    // Looking at the corners is enough, since a path made of straight legs is widest at one of
    // them. The wall ends at 3, so |x| must reach 3.2 somewhere.
    for (const glm::vec3& p : path.vectorPath) {
        passesEnd = passesEnd || std::abs(p.x) >= 3.0f + 0.2f;
    }
    EXPECT_TRUE(passesEnd);
}

TEST_F(NavMeshTest, NoPathIntoAClosedRoomOrOntoAnObstacle) {
    const NavMesh& mesh = ScanTestScene(host);
    // Two kinds of failure are told apart: the room's centre is walkable ground but cut off, while
    // the other two points have no walkable ground near them.
    const struct {
        glm::vec3 target;
        const char* error;
    } cases[] = {
        {RoomCenter, "The target cannot be reached from the start"},
        {{-4.0f, 0.5f, 3.0f}, "The target point is not on walkable ground"}, // inside a block
        {{30.0f, 0.0f, 0.0f}, "The target point is not on walkable ground"}, // off the floor
    };
    for (const auto& c : cases) {
        NavPath path;
        EXPECT_FALSE(mesh.FindPath({-4, 0, -4}, c.target, path, 0.6f));
        EXPECT_TRUE(path.error);
        EXPECT_EQ(path.errorLog, c.error);
        // A failed search leaves no partial path that a caller might follow by mistake.
        EXPECT_TRUE(path.vectorPath.empty());
    }
}

TEST_F(NavMeshTest, NearestWalkablePointFromInsideAnObstacleIsBesideIt) {
    const NavMesh& mesh = ScanTestScene(host);
    const std::optional<glm::vec3> found = mesh.NearestWalkable(BlockCenter + glm::vec3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(found.has_value());
    EXPECT_FALSE(InsideRect(*found, BlockCenter, BlockFootprint));
    // The larger of the two axis distances suits a square block: half its side, 1, plus 0.25 for
    // the agent and 0.15 of tolerance gives 1.4.
    EXPECT_LT(std::max(std::abs(found->x + 4.0f), std::abs(found->z - 3.0f)), 1.0f + 0.25f + 0.15f)
        << "the nearest point lies just past the box's side and the agent radius";
    EXPECT_NEAR(found->y, 0.0f, 0.1f);
}

TEST_F(NavMeshTest, SaveAndLoadGiveTheSamePaths) {
    const NavMesh& mesh = ScanTestScene(host);
    const std::vector<std::uint8_t> bytes = mesh.ToBytes();
    const std::unique_ptr<NavMesh> loaded = NavMesh::FromBytes(bytes);
    // Writing the loaded mesh again must give the same bytes, which covers whatever the path
    // checks below do not touch.
    EXPECT_EQ(loaded->ToBytes(), bytes);
    EXPECT_EQ(loaded->Info().polygons, mesh.Info().polygons);
    EXPECT_EQ(loaded->Settings().agentRadius, mesh.Settings().agentRadius);
    const glm::vec3 ends[][2] = {{{0, 0, -2}, {0, 0, 2}}, {{-5, 0, 5}, {5, 0, -5}}, {{2, 0, -1}, {-3, 0, 1}}};
    for (const auto& e : ends) {
        NavPath a;
        NavPath b;
        ASSERT_TRUE(mesh.FindPath(e[0], e[1], a, 0.6f)) << a.errorLog;
        ASSERT_TRUE(loaded->FindPath(e[0], e[1], b, 0.6f));
        // Compared exactly, without a tolerance: equal data put through the same search gives
        // equal floats.
        EXPECT_EQ(a.vectorPath, b.vectorPath);
    }
}

TEST_F(NavMeshTest, DamagedOrForeignBytesAreRefusedWithAClearError) {
    const std::vector<std::uint8_t> good = ScanTestScene(host).ToBytes();
    // Half the data keeps the header whole and cuts the payload, while the 12 bytes of the next
    // case end inside the header.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 12);
    std::vector<std::uint8_t> flipped = good;
    // Changes a single bit near the end. Length and header stay right, so only the checksum can
    // notice.
    flipped[good.size() - 7] ^= 0x10;
    std::vector<std::uint8_t> random(4096);
    // A fixed seed gives the same bytes on every run.
    std::mt19937 rng(7);
    for (std::uint8_t& b : random) {
        b = static_cast<std::uint8_t>(rng());
    }
    std::vector<std::uint8_t> newer = good;
    // Byte 8 carries the format version, which has to be named in the error.
    newer[8] = 2;
    std::vector<std::uint8_t> padded = good;
    padded.push_back(0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "Not a navigation graph"},        {"random", random, "Not a navigation graph"},
        {"truncated", truncated, "truncated"},          {"header cut", headerOnly, "truncated"},
        {"flipped bit", flipped, "checksum"},           {"newer version", newer, "version 2"},
        {"trailing byte", padded, "after its payload"},
    };
    for (const auto& c : cases) {
        // Caught by hand because the message is checked as well as the type. ADD_FAILURE does not
        // end the test, so the remaining cases still run.
        try {
            NavMesh::FromBytes(c.bytes);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const engine::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST_F(NavMeshTest, ScanTakesOnlyTheChosenLayers) {
    // A wall on a layer that is neither ground nor obstacle does not block.
    AddBox(host, "Ghost", {-4.0f, 0.5f, -1.0f}, {3.0f, 1.0f, 3.0f}, 3);
    const NavMesh& mesh = ScanTestScene(host);
    NavPath path;
    ASSERT_TRUE(mesh.FindPath({-4, 0, -2}, {-4, 0, 0}, path, 0.6f)) << path.errorLog;
    // Two points mean a straight line. The box covers z from -2.5 to 0.5, so the whole walk from
    // -2 to 0 lies within it; had the box counted as an obstacle, even the start would be off the
    // ground.
    EXPECT_EQ(path.vectorPath.size(), 2u);

    engine::Navigation::Of(host).walkableLayers = 0;
    engine::Navigation::Of(host).obstacleLayers = 0;
    // With both masks empty there is nothing to scan, and that is an error, not an empty mesh.
    EXPECT_THROW(engine::Navigation::Of(host).Scan(), engine::InvalidOperationError);
}

TEST_F(NavMeshTest, RequesterAnswersInTheNextFrame) {
    ScanTestScene(host);
    engine::SceneObject& agent = host.GetScene().CreateObject("Agent");
    auto& requester = agent.AddComponent<engine::PathRequester>();
    std::vector<NavPath> answers;
    requester.pathCallback.Add([&answers](const NavPath& p) { answers.push_back(p); });

    requester.StartPath({0, 0, -2}, {0, 0, 2});
    // StartPath only files the request; the callback does not run inside the call.
    EXPECT_TRUE(answers.empty());
    host.Step(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].error);
    EXPECT_TRUE(requester.IsDone());

    requester.StartPath({0, 0, -2}, RoomCenter);
    // Two steps, so that an answer repeated in the second frame would be counted. A failed search
    // comes through the same callback as a successful one.
    host.Step(2);
    ASSERT_EQ(answers.size(), 2u) << "one answer per request";
    EXPECT_TRUE(answers[1].error);
    EXPECT_EQ(answers[1].errorLog, "The target cannot be reached from the start");
}

TEST(NavMeshRequester, WithoutAGraphAnswersAnError) {
    engine::Host host;
    auto& requester = host.GetScene().CreateObject("Agent").AddComponent<engine::PathRequester>();
    std::string error;
    requester.pathCallback.Add([&error](const NavPath& p) { error = p.errorLog; });
    // This host was never scanned. The missing graph is reported through the callback on the next
    // step, not thrown from StartPath.
    requester.StartPath({0, 0, 0}, {1, 0, 0});
    host.Step(1);
    EXPECT_EQ(error, "No navigation graph is loaded");
}

} // namespace
