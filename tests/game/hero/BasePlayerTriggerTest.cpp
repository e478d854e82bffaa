/*
 * Tests an area that tracks one visitor at a time, and the blend of a three-point curve. Spheres
 * are placed in or moved out of a box, the host is stepped so that the area can notice, and its
 * enter and leave callbacks append to a shared log that the tests compare in order.
 */
#include "hero/BasePlayerTrigger.h"
#include "hero/ParabolaExt.h"

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using game::BasePlayerTrigger;

constexpr int kPlayerLayer = 6;

class BasePlayerTriggerTest : public testing::Test {
protected:
    // The area is wired up before any visitor exists, so the log starts empty and its first line
    // belongs to the first visitor a test creates.
    BasePlayerTriggerTest() {
        SceneObject& object = host.GetScene().CreateObject("area");
        object.SetLayer(kPlayerLayer); // its own box must not count as a visitor
        object.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(4));
        area = &object.AddComponent<BasePlayerTrigger>();
        area->_TriggerLayer = engine::LayerBit(kPlayerLayer);
        area->onEnter = [this](engine::Collider* c) { log.push_back("enter " + c->GetSceneObject().Name()); };
        area->onLeave = [this](engine::Collider* c) {
            // A target destroyed inside the area is reported as null, so the callback has to test
            // the pointer before asking for a name.
            log.push_back("leave " + (c != nullptr ? c->GetSceneObject().Name() : std::string("(gone)")));
        };
    }

    SceneObject& Visitor(const std::string& name, const glm::vec3& position, int layer = kPlayerLayer) {
        SceneObject& object = host.GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        return object;
    }

    engine::Host host;
    BasePlayerTrigger* area = nullptr;
    std::vector<std::string> log;
};

TEST_F(BasePlayerTriggerTest, OneEnterWhileTheTargetStaysWhateverElseComesAndOneLeave) {
    SceneObject& hero = Visitor("hero", glm::vec3(0.5f, 0, 0));
    // It stands at the very centre but on layer 2, outside the trigger mask, so it must leave no
    // trace in the log.
    Visitor("ignored", glm::vec3(0), 2);
    host.Step(5);
    EXPECT_EQ(log, std::vector<std::string>({"enter hero"}));
    EXPECT_TRUE(area->HasTarget());

    Visitor("second", glm::vec3(-0.5f, 0, 0));
    host.Step(5);
    EXPECT_EQ(log.size(), 1u) << "a target that stays produces no second enter";

    // The second visitor is still inside at this point. The step that notices the departure logs
    // just the leave and ends with no target; the waiting visitor is taken on the step after.
    hero.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    host.Step(1);
    EXPECT_EQ(log, std::vector<std::string>({"enter hero", "leave hero"}));
    EXPECT_FALSE(area->HasTarget());
    EXPECT_EQ(area->ColObj(), nullptr);
    host.Step(1);
    EXPECT_EQ(log.back(), "enter second") << "a reentrant area takes the next one";
}

TEST_F(BasePlayerTriggerTest, ANonReentrantAreaStopsWatchingAfterTheFirstLeave) {
    area->_ReentrantArea = false;
    SceneObject& hero = Visitor("hero", glm::vec3(0));
    host.Step(2);
    hero.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    host.Step(2);
    // The hero returns to the centre, where a reentrant area would log a second enter.
    hero.GetTransform().SetPosition(glm::vec3(0));
    host.Step(5);
    EXPECT_EQ(log, std::vector<std::string>({"enter hero", "leave hero"}));
    EXPECT_FALSE(area->IsAvailable());
}

TEST_F(BasePlayerTriggerTest, ATargetDestroyedInsideCountsAsLeavingAndUnavailableAreasSleep) {
    SceneObject& hero = Visitor("hero", glm::vec3(0));
    host.Step(2);
    host.GetScene().Destroy(hero);
    host.Step(2);
    EXPECT_EQ(log, std::vector<std::string>({"enter hero", "leave (gone)"}));

    // The area is switched off before the new visitor appears, so the log keeps its two lines from
    // the destroyed hero.
    area->SetAvailability(false);
    Visitor("late", glm::vec3(0));
    host.Step(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST(ParabolaExt, GetBezierPointBlendsStartCenterAndEnd) {
    const glm::vec3 start(0, 0, 0);
    const glm::vec3 center(1, 2, 0);
    const glm::vec3 end(2, 0, 4);
    EXPECT_EQ(game::ParabolaExt::GetBezierPoint(0, start, center, end), start);
    EXPECT_EQ(game::ParabolaExt::GetBezierPoint(1, start, center, end), end);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5 + 0.5 = 1, y = 0.5 * 2 = 1, z = 0.25
    // * 4 = 1.
    EXPECT_EQ(game::ParabolaExt::GetBezierPoint(0.5f, start, center, end), glm::vec3(1, 1, 1));
}

} // namespace
