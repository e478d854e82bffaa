/*
 * Checks how BaseMatSwitchObject turns one switch index into a material for each group's renderer.
 * The index is first clamped to the materials available, then each group takes its entry from the
 * list at its own position. The tests fill both public lists by hand and read the materials back;
 * lists that do not fit together must throw.
 */
#include "pyramids/BaseMatSwitchObject.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class BaseMatSwitchObjectTest : public ::testing::Test {
protected:
    // The known starting material lets a test tell an untouched renderer from a switched one.
    engine::MeshRenderer& AddRenderer(const char* name) {
        auto& renderer = host.GetScene().CreateObject(name).AddComponent<engine::MeshRenderer>();
        renderer.SetMaterial("Lit");
        return renderer;
    }

    engine::Host host;
    BaseMatSwitchObject& switcher =
        host.GetScene().CreateObject("Switcher").AddComponent<BaseMatSwitchObject>();
};

TEST_F(BaseMatSwitchObjectTest, ClampsTheIndexAndSetsEachGroupsMaterial) {
    engine::MeshRenderer& body = AddRenderer("Body");
    engine::MeshRenderer& ground = AddRenderer("Ground");
    switcher._MaterialList = {{{"A0", "A1", "A2"}}, {{"B0", "B1", "B2"}}};
    switcher._SwitcherGroups = {{engine::Ref<engine::MeshRenderer>(&body), 0},
                                {engine::Ref<engine::MeshRenderer>(&ground), 0}};
    struct Case {
        int asked;
        int chosen;
    };
    // Consecutive cases end on different indices (2, 0, 1, 2, 0), so a call that did nothing would
    // be noticed.
    for (const Case& c : {Case{7, 2}, Case{-1, 0}, Case{1, 1}, Case{2, 2}, Case{0, 0}}) {
        switcher.SetSwitchIndex(c.asked);
        EXPECT_EQ(switcher.SwitchIndex(), c.chosen) << "asked for " << c.asked;
        EXPECT_EQ(body.Material(), "A" + std::to_string(c.chosen));
        EXPECT_EQ(ground.Material(), "B" + std::to_string(c.chosen));
    }
}

TEST_F(BaseMatSwitchObjectTest, WithoutMaterialsTheIndexIsZero) {
    engine::MeshRenderer& body = AddRenderer("Body");
    switcher._SwitcherGroups = {{engine::Ref<engine::MeshRenderer>(&body), 0}};
    // An empty material list is accepted even though a group exists: the index falls to 0 and the
    // renderer keeps its material.
    switcher.UpdateSwitch(4);
    EXPECT_EQ(switcher.SwitchIndex(), 0);
    EXPECT_EQ(body.Material(), "Lit");
}

TEST_F(BaseMatSwitchObjectTest, BadSlotsAndMissingGroupsFail) {
    engine::MeshRenderer& body = AddRenderer("Body");
    switcher._MaterialList = {{{"A0", "A1"}}};
    // Switch index 1 is valid for two materials, so the error comes from the group's own number.
    switcher._SwitcherGroups = {{engine::Ref<engine::MeshRenderer>(&body), 1}};
    EXPECT_THROW(switcher.UpdateSwitch(1), engine::ArgumentOutOfRangeError);
    switcher._SwitcherGroups = {{engine::Ref<engine::MeshRenderer>(&body), 0},
                                {engine::Ref<engine::MeshRenderer>(&body), 0}};
    // Now the numbers are fine, but the second group has no material list.
    EXPECT_THROW(switcher.UpdateSwitch(1), engine::ArgumentOutOfRangeError);
}

} // namespace
} // namespace game::test
