/*
 * Covers two kinds of single instance: Singleton, a plain object built on demand by Instance(),
 * and SceneSingleton, a component that lives in the host's scene. The plain tests count
 * constructor runs in file-level counters, which they reset before use. Each scene test makes its
 * own host, and Instance() then finds a component in that scene or adds one to an object there.
 */
#include "support/LogCapture.h"

#include "kit/SceneSingleton.h"
#include "kit/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace game {
namespace {

std::atomic<int> constructed{0};

// Only one test calls Counted::Instance(), so the first construction happens inside its racing
// threads.
class Counted : public Singleton<Counted> {
public:
    Counted() { ++constructed; }
};

TEST(Singleton, CreatesExactlyOneInstanceAcrossThreads) {
    constructed = 0;
    std::vector<std::thread> threads;
    // Sized up front so that each thread writes its own element and the vector never reallocates
    // under them.
    std::vector<Counted*> seen(8);
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] { seen[i] = &Counted::Instance(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(constructed, 1);
    for (Counted* instance : seen) {
        EXPECT_EQ(instance, seen[0]);
    }
}

int attempts = 0;

class Flaky : public Singleton<Flaky> {
public:
    Flaky() {
        // The count goes up before the throw: the first call sees 1 and fails, the second sees 2
        // and succeeds.
        if (++attempts == 1) {
            throw std::runtime_error("not yet");
        }
    }
};

TEST(Singleton, AFailedConstructionIsRetriedOnTheNextCall) {
    attempts = 0;
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    EXPECT_NO_THROW(Flaky::Instance());
    EXPECT_EQ(attempts, 2);
}

class Manager : public SceneSingleton<Manager> {};

TEST(SceneSingleton, CreatesItsObjectOnceWhenNoneExists) {
    engine::Host host;
    Manager& first = Manager::Instance();
    EXPECT_EQ(first.GetSceneObject().Name(), "Manager");
    EXPECT_TRUE(host.GetScene().IsDontDestroyOnLoad(first.GetSceneObject()));
    EXPECT_EQ(&Manager::Instance(), &first);
    EXPECT_EQ(host.GetScene().FindObjectsOfType<Manager>().size(), 1u);
}

TEST(SceneSingleton, UsesAnObjectNamedAfterTheClass) {
    engine::Host host;
    engine::SceneObject& named = host.GetScene().CreateObject("Manager");
    // The component goes onto the object that already bears the class name, not onto a second one.
    EXPECT_EQ(&Manager::Instance().GetSceneObject(), &named);
}

TEST(SceneSingleton, FindsAnExistingComponentAndDoesNotMarkIt) {
    engine::Host host;
    Manager& placed = host.GetScene().CreateObject("placed").AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), &placed);
    EXPECT_FALSE(host.GetScene().IsDontDestroyOnLoad(placed.GetSceneObject()));
}

TEST(SceneSingleton, TwoInTheSceneLogAnErrorAndKeepTheFirst) {
    engine::Host host;
    Manager& first = host.GetScene().CreateObject("one").AddComponent<Manager>();
    host.GetScene().CreateObject("two").AddComponent<Manager>();
    testsupport::LogCapture log;
    EXPECT_EQ(&Manager::Instance(), &first);
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              (std::vector<std::string>{"More than one SceneSingleton occurred."}));
}

TEST(SceneSingleton, IsFoundAfreshOnceItsObjectIsDestroyed) {
    engine::Host host;
    Manager& first = Manager::Instance();
    engine::Ref<Manager> old = first;
    host.GetScene().Destroy(first.GetSceneObject());
    // A frame runs before the old reference is expected to be empty.
    host.Frame();
    EXPECT_FALSE(old);
    Manager& second = Manager::Instance();
    // The two addresses are not compared, since the new component may reuse the old one's memory.
    EXPECT_TRUE(second.IsActiveAndEnabled());
}

} // namespace
} // namespace game
