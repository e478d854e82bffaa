/*
 * Checks that AsyncAssetLoader runs the load function on another thread and hands its result to
 * the completion function on the main thread during a later frame. Load only queues the work; a
 * Host frame delivers the outcome. A load that throws still completes, with a null asset and a log
 * entry.
 */
#include "engine/assets/AsyncAssetLoader.h"

#include "support/LogCapture.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace engine {
namespace {

TEST(AsyncAssetLoader, LoadsOnAWorkerAndCompletesOnTheMainThreadNextFrame) {
    Host host;
    AsyncAssetLoader& loader = AsyncAssetLoader::OfCurrentHost();
    EXPECT_EQ(&AsyncAssetLoader::OfCurrentHost(), &loader);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id loadThread, completeThread;
    std::int64_t completedFrame = -1;
    std::shared_ptr<Asset> result;
    loader.Load(
        "Json/words",
        [&] {
            loadThread = std::this_thread::get_id();
            return std::make_shared<TextAsset>("words", "hi");
        },
        [&](std::shared_ptr<Asset> asset) {
            completeThread = std::this_thread::get_id();
            completedFrame = Time::FrameCount();
            result = std::move(asset);
        });
    // A request counts as pending until its completion has run, so the count falls to 0 only after
    // the frame below.
    EXPECT_EQ(loader.PendingCount(), 1u);
    host.Frame();
    EXPECT_EQ(completedFrame, 1);
    EXPECT_EQ(completeThread, mainThread);
    EXPECT_NE(loadThread, mainThread);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Name(), "words");
    EXPECT_EQ(loader.PendingCount(), 0u);
}

// Makes its request from inside the Update of frame 3, to show which frame delivers a request made
// while a frame is already running.
class Requester : public Component {
public:
    std::int64_t completedFrame = -1;
    void Update() override {
        if (Time::FrameCount() == 3) {
            AsyncAssetLoader::OfCurrentHost().Load(
                "k", [] { return std::shared_ptr<Asset>(); },
                [this](std::shared_ptr<Asset>) { completedFrame = Time::FrameCount(); });
        }
    }
};

TEST(AsyncAssetLoader, ARequestFromAnUpdateCompletesInTheFollowingFrame) {
    Host host;
    AsyncAssetLoader::OfCurrentHost();
    Requester& requester = host.GetScene().CreateObject("r").AddComponent<Requester>();
    host.Step(3);
    // Still -1 after frame 3: the request is not completed within the frame that made it, even
    // though its load returns at once.
    EXPECT_EQ(requester.completedFrame, -1);
    host.Step(1);
    EXPECT_EQ(requester.completedFrame, 4);
}

TEST(AsyncAssetLoader, AFailingLoadIsLoggedAndCompletesWithNone) {
    testsupport::LogCapture log;
    Host host;
    bool completed = false;
    // Starts out non-null, so the null found at the end must have come from the completion
    // function.
    std::shared_ptr<Asset> result = std::make_shared<TextAsset>("x", "");
    AsyncAssetLoader::OfCurrentHost().Load(
        "Json/broken", []() -> std::shared_ptr<Asset> { throw std::runtime_error("bad bytes"); },
        [&](std::shared_ptr<Asset> asset) {
            completed = true;
            result = std::move(asset);
        });
    host.Frame();
    EXPECT_TRUE(completed);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(log.Contains("Loading Json/broken failed: bad bytes"));
}

} // namespace
} // namespace engine
