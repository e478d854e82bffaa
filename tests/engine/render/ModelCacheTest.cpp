/*
 * Checks that a model's coarser levels of detail come out the same whether they are made when
 * first asked for or ahead of time on a worker. It also covers a file that cannot be read and a
 * cache destroyed while that work may be running. Each cache counts into a stats object given to
 * its constructor, so the stats are declared first and outlive it.
 */
#include "OffscreenGl.h"
#include "support/LogCapture.h"
#include "support/TempAssets.h"

#include "engine/render/LodBudget.h"
#include "engine/render/ModelCache.h"
#include "engine/render/RenderStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

using ModelCacheTest = OffscreenGlTest;

const std::string Balloon = "Models/BalloonDog.glb";

/// Index counts of every primitive at every coarser level.
std::vector<int> LevelShapes(ModelCache& cache, CachedModel& model) {
    // Level 0 is the full model, so the walk starts at 1. Asking for a level makes it if it is not
    // there yet, so this call also triggers the work that the stats count.
    std::vector<int> shapes;
    for (int lod = 1; lod < LodCount; ++lod) {
        for (const auto& primitive : cache.Level(model, lod)) {
            shapes.push_back(primitive->indexCount);
        }
        shapes.push_back(static_cast<int>(cache.LevelTriangles(model, lod)));
    }
    return shapes;
}

TEST_F(ModelCacheTest, LevelsPreparedOnAWorkerAreTheLevelsMadeOnDemandAndAreNotCountedAsMadeInAFrame) {
    RenderStats onDemandStats;
    ModelCache onDemand(onDemandStats);
    CachedModel* made = onDemand.Find(Balloon);
    ASSERT_NE(made, nullptr);
    const std::vector<int> expected = LevelShapes(onDemand, *made);
    // The count goes by level, not by primitive: 1 to LodCount - 1, however many parts the model
    // has.
    EXPECT_EQ(onDemandStats.levelsMade, LodCount - 1);

    RenderStats preparedStats;
    ModelCache prepared(preparedStats);
    prepared.PrepareLevels(Balloon);
    prepared.PrepareLevels(Balloon); // already under way: not made twice
    CachedModel* entry = prepared.Find(Balloon);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(LevelShapes(prepared, *entry), expected);
    EXPECT_EQ(preparedStats.levelsMade, 0);
    // Taken in once: a second look finds the same levels, not a second copy.
    EXPECT_EQ(LevelShapes(prepared, *entry), expected);
    // One mesh per primitive; levels taken in twice would double this size.
    EXPECT_EQ(entry->lods[1].size(), entry->model.primitives.size());
}

TEST_F(ModelCacheTest, AModelThatCannotBeReadOnTheWorkerDrawsNothingAndIsLoggedOnce) {
    testsupport::TempAssets assets;
    assets.WriteText("Models/Broken.glb", "not a binary glTF");
    testsupport::LogCapture log;
    RenderStats stats;
    ModelCache cache(stats);
    cache.PrepareLevels("Models/Broken.glb");
    EXPECT_EQ(cache.Find("Models/Broken.glb"), nullptr);
    // The failure is remembered: the second lookup is null again and adds no log line.
    EXPECT_EQ(cache.Find("Models/Broken.glb"), nullptr);
    const std::vector<std::string> errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot load the model Models/Broken.glb"), std::string::npos) << errors[0];
}

TEST_F(ModelCacheTest, ACacheDroppedWhileItsLevelsAreBeingMadeWaitsForTheWorker) {
    RenderStats stats;
    auto cache = std::make_unique<ModelCache>(stats);
    // Loaded first, so the worker simplifies the cache's own model.
    ASSERT_NE(cache->Find(Balloon), nullptr);
    cache->PrepareLevels(Balloon);
    // The worker may still be reading the cache's model here, so destruction has to wait for it.
    // No figure shows this; the test passes by getting through.
    cache.reset();
    SUCCEED() << "the worker read the model only while it lived";
}

} // namespace
} // namespace engine::test
