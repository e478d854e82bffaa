/*
 * Checks how the resource pool finds assets by short name, which of them it keeps and how it
 * reports missing ones. The tests register prefabs in code or write small files through
 * TempAssets, ask the pool for them and read the captured log. To tell a cached asset from a
 * reloaded one, they change the file between two requests or count how often a prefab is built.
 * The asynchronous loads finish in host.Frame(), so a test has to run a frame before it looks at
 * their results.
 */
#include "kit/ResourcePool.h"

#include "support/LogCapture.h"
#include "support/TempAssets.h"

#include "engine/assets/Prefabs.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

class ResourcePoolTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so host goes first, while the log capture and the
    // asset files are still there.
    ResourcePool& pool = ResourcePool::Instance();
    testsupport::TempAssets assets;
    testsupport::LogCapture log;
    engine::Host host;
};

TEST_F(ResourcePoolTest, WindowTemplatesLoadOnceByFullPath) {
    // Counts how often the template is built; a second load would raise it to 2.
    int builds = 0;
    engine::Prefabs::Register("Prefabs/Windows/HomeView", [&](engine::SceneObject&) { ++builds; });
    engine::SceneObject* first = pool.GetWindowItem("HomeView");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "HomeView");
    // The short name is only a prefix away from the full path, and both lead to the same cache
    // entry.
    EXPECT_EQ(pool.GetItemPrefab("Prefabs/Windows/HomeView"), first);
    EXPECT_EQ(pool.GetWindowItem("HomeView"), first);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcePoolTest, MissingTemplateLogsItsFullPathEveryTimeAndIsNotCached) {
    // Asked twice on purpose: a remembered failure would log once and would also hide the prefab
    // registered below.
    EXPECT_EQ(pool.GetGameItem("Coin"), nullptr);
    EXPECT_EQ(pool.GetGameItem("Coin"), nullptr);
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              (std::vector<std::string>{"Prefab Prefabs/Game/Coin does not exist",
                                        "Prefab Prefabs/Game/Coin does not exist"}));
    engine::Prefabs::Register("Prefabs/Game/Coin", [](engine::SceneObject&) {});
    EXPECT_NE(pool.GetGameItem("Coin"), nullptr); // tried again, found now
    // Each getter has its own folder, which shows in the logged path: Prefabs/Others/ here and
    // Prefabs/WindowItems/ on the next line.
    EXPECT_EQ(pool.GetOthersItem("X"), nullptr);
    EXPECT_EQ(pool.GetWindowItemItem("Rig"), nullptr);
    EXPECT_TRUE(log.Contains("Prefab Prefabs/Others/X does not exist"));
    EXPECT_TRUE(log.Contains("Prefab Prefabs/WindowItems/Rig does not exist"));
}

TEST_F(ResourcePoolTest, MaterialsAreCachedAndMissingOnesLogged) {
    assets.WriteText("Materials/Gold.json", R"({"color": [1, 0.8, 0, 1]})");
    const auto gold = pool.GetMaterial("Gold");
    ASSERT_NE(gold, nullptr);
    // The file now holds another colour. Getting the same pointer back shows that the cache
    // answered.
    assets.WriteText("Materials/Gold.json", R"({"color": [0, 0, 0, 1]})");
    EXPECT_EQ(pool.GetMaterial("Gold"), gold); // not read again
    EXPECT_EQ(pool.GetMaterial("Lead"), nullptr);
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              (std::vector<std::string>{"Material Materials/Lead does not exist"}));
}

TEST_F(ResourcePoolTest, AtlasSpritesByName) {
    assets.WritePng("Atlas/Skills.png", 64, 32);
    assets.WriteText("Atlas/Skills.json", R"({"sprites": [
        {"name": "1001", "x": 0, "y": 0, "width": 32, "height": 32},
        {"name": "1002", "x": 32, "y": 0, "width": 32, "height": 32}]})");
    const ResourcePool::SpriteMap* atlas = pool.GetAtlas("Skills");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->size(), 2u);
    EXPECT_EQ(pool.GetAtlas("Skills"), atlas);
    // Both sprites are 32 wide and lie side by side, so an x of 32 tells the second from the
    // first.
    EXPECT_EQ(pool.GetSpriteItem("Skills", "1002")->Rect().x, 32);
    // The identifier lists the atlas first and the sprite second. With fewer than two entries the
    // call throws, unlike an unknown sprite name, which gives null.
    const std::array<std::string, 2> identifier{"Skills", "1001"};
    EXPECT_EQ(pool.GetSpriteItem(identifier)->Name(), "1001");
    EXPECT_EQ(pool.GetSpriteItem("Skills", "9999"), nullptr);
    EXPECT_TRUE(log.Entries().empty()); // a sprite the atlas lacks is no error
    const std::vector<std::string> shortIdentifier{"Skills"};
    EXPECT_THROW(pool.GetSpriteItem(shortIdentifier), engine::OutOfRangeError);
}

TEST_F(ResourcePoolTest, MissingAtlasIsLoggedAndDuplicateNamesFail) {
    // The sprite lookup loads the atlas first, so a missing atlas is logged as an error and the
    // sprite comes back as null.
    EXPECT_EQ(pool.GetSpriteItem("Nothing", "a"), nullptr);
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              (std::vector<std::string>{"Atlas Atlas/Nothing does not exist or has no sprite"}));
    assets.WritePng("Atlas/Twice.png", 8, 8);
    assets.WriteText("Atlas/Twice.json", R"({"sprites": [
        {"name": "a", "x": 0, "y": 0, "width": 4, "height": 4},
        {"name": "a", "x": 4, "y": 4, "width": 4, "height": 4}]})");
    // Sprites are looked up by name, so two of the same name in one atlas are refused with an
    // exception, not settled by order.
    EXPECT_THROW(pool.GetAtlas("Twice"), engine::FormatError);
}

TEST_F(ResourcePoolTest, UncachedAssets) {
    assets.WritePng("Sprites/Hero/face.png", 4, 4);
    assets.WriteText("Json/level1.json", R"({"nodes": []})");
    assets.WriteWav("Audio/pop.wav", 8000, 800);
    // The folder and the name are simply joined here, and the folder brings its own closing slash.
    EXPECT_EQ(pool.GetRawSpriteItem("Sprites/Hero/", "face")->Rect().width, 4);
    EXPECT_EQ(pool.GetJsonString("level1"), R"({"nodes": []})");
    // Missing files are treated differently: JSON text throws, while an audio clip below comes
    // back as null, so callers of GetAudioClip have to check.
    EXPECT_THROW(pool.GetJsonString("level2"), engine::NullReferenceError);
    // 800 samples at 8000 per second last 0.1 seconds.
    EXPECT_DOUBLE_EQ(pool.GetAudioClip("pop")->Length(), 0.1);
    EXPECT_EQ(pool.GetAudioClip("bang"), nullptr);
}

TEST_F(ResourcePoolTest, CustomItemsUncachedStillOverwriteTheCache) {
    assets.WriteText("Custom/tuning.txt", "one");
    const auto first = pool.GetCustomItem<engine::TextAsset>("tuning", true);
    ASSERT_NE(first, nullptr);
    assets.WriteText("Custom/tuning.txt", "two");
    EXPECT_EQ(pool.GetCustomItem<engine::TextAsset>("tuning", true), first); // cached
    // With false the cache is not consulted, so the new text is read, but the result still
    // replaces the cached entry. The next cached request therefore returns fresh, not first.
    const auto fresh = pool.GetCustomItem<engine::TextAsset>("tuning", false);
    EXPECT_EQ(fresh->Text(), "two");
    EXPECT_EQ(first->Text(), "one"); // earlier holders keep what they got
    EXPECT_EQ(pool.GetCustomItem<engine::TextAsset>("tuning", true), fresh);
    // A cached asset of another type reads as none.
    EXPECT_EQ(pool.GetCustomItem<engine::MaterialAsset>("tuning", true), nullptr);
}

TEST_F(ResourcePoolTest, LoadAsyncCompletesOnTheMainThreadAndCachesSuccess) {
    assets.WriteText("Json/graph.json", R"({"a": 1})");
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> calls;
    std::shared_ptr<engine::TextAsset> loaded;
    pool.LoadAsync<engine::TextAsset>("Json/graph",
                                      [&](std::shared_ptr<engine::TextAsset> asset, bool success) {
                                          EXPECT_EQ(std::this_thread::get_id(), mainThread);
                                          calls.push_back(success ? "ok" : "failed");
                                          loaded = asset;
                                      });
    // The callback must not have run yet: the load has only been started, and its result is
    // delivered by the frame below.
    EXPECT_TRUE(calls.empty());
    host.Frame();
    // An assertion that ends the test on failure, because loaded is null unless the callback ran
    // with success, and it is used next.
    ASSERT_EQ(calls, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(loaded->Name(), "graph");
    // Cached now: completes at once with the same asset.
    pool.LoadAsync<engine::TextAsset>("Json/graph",
                                      [&](std::shared_ptr<engine::TextAsset> asset, bool success) {
                                          calls.push_back(success && asset == loaded ? "cached" : "wrong");
                                      });
    // No frame has run since the second request, so its callback was called before LoadAsync
    // returned. Callers have to cope with both timings.
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "cached"}));
}

TEST_F(ResourcePoolTest, LoadAsyncFailureIsNotCachedAndOnceNeverCaches) {
    std::vector<bool> results;
    auto record = [&](std::shared_ptr<engine::TextAsset> asset, bool success) {
        results.push_back(success && asset != nullptr);
    };
    pool.LoadAsync<engine::TextAsset>("Json/late", record);
    // This frame has to come before the file is written, so that the first load ends as a failure.
    host.Frame();
    assets.WriteText("Json/late.json", "{}");
    pool.LoadAsync<engine::TextAsset>("Json/late", record); // not cached: loads again, and finds it
    // Started before the previous load has been delivered; one frame must complete both, which
    // gives the two successes after the first failure.
    pool.LoadAsyncOnce<engine::TextAsset>("Json/late", record);
    host.Frame();
    EXPECT_EQ(results, (std::vector<bool>{false, true, true}));
}

} // namespace
} // namespace game
