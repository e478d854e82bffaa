#include "support/ViewTestBase.h"

#include "views/HomeView.h"
#include "views/LevelUpView.h"
#include "views/UILayer.h"
#include "views/WindowID.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace game {
namespace {

// The bottom-left corner and size of an element's laid-out rectangle, in canvas units.
engine::UiRect CanvasRect(const engine::Component& element) {
    glm::vec2 corners[4];
    element.GetComponent<engine::RectTransform>()->CanvasCorners(corners);
    return {corners[0], corners[2] - corners[0]};
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// The reference shape, a phone taller than it, and the 600 x 1000 desktop window.
class HomeViewJoystickTest : public ViewTestBase, public testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        ViewTestBase::SetUp();
        engine::Screen::SetSize(GetParam().x, GetParam().y);
        manager.OpenWindow(WindowID::HomeView, UILayer::OVERLAY);
        home = &Opened<HomeView>(WindowID::HomeView);
        // The run starts with the choice of a first skill over the HUD.
        Opened<LevelUpView>(WindowID::LevelUpView).OnSkillItemClick(0)();
        ui.host.Step(1);
        joystick = home->_Joystick.Get();
        ASSERT_NE(joystick, nullptr);
        base = joystick->GetTransform().GetChild(0)->GetSceneObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(base, nullptr);
    }

    // Screen pixels (origin bottom left) of a point `across` the window's width and `down` its height.
    glm::vec2 At(float across, float down) const {
        return {across * static_cast<float>(GetParam().x), (1.0f - down) * static_cast<float>(GetParam().y)};
    }
    // Puts a finger down at `screen` and lifts it: where the stick's base was drawn, in canvas units,
    // or none when no stick came up.
    std::optional<engine::UiRect> Press(const glm::vec2& screen) {
        ui.Finger(screen, true);
        ui.host.Step(1); // the frame's layout runs before its touches are handled
        std::optional<engine::UiRect> drawn;
        if (joystick->IsHeld() && base->GetSceneObject().ActiveInHierarchy()) {
            drawn = CanvasRect(*base);
        }
        ui.Finger(screen, false);
        return drawn;
    }
    float Scale() const { return base->GetCanvas()->ScaleFactor(); }

    HomeView* home = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    engine::RectTransform* base = nullptr;
};

TEST_P(HomeViewJoystickTest, APressAnywhereInTheLowerPartStartsTheStickUnderTheFinger) {
    for (const float down : {0.99f, 0.95f, 0.8f, 0.6f}) {
        for (const float across : {0.01f, 0.5f, 0.99f}) {
            const glm::vec2 screen = At(across, down);
            const std::optional<engine::UiRect> drawn = Press(screen);
            if (!drawn) {
                ADD_FAILURE() << "no stick at " << across << " across, " << down << " down";
                continue;
            }
            EXPECT_NEAR(drawn->Center().x, screen.x / Scale(), 0.5f);
            EXPECT_NEAR(drawn->Center().y, screen.y / Scale(), 0.5f);
        }
    }
}

TEST_P(HomeViewJoystickTest, TheStickNeverStartsOnOrCoversTheBars) {
    const engine::UiRect bars[] = {CanvasRect(*home->_PBLevel), CanvasRect(*home->_PBWaves)};
    for (const engine::UiRect& bar : bars) {
        EXPECT_FALSE(Press(bar.Center() * Scale()).has_value()) << "a press on a bar";
    }
    // Up the middle of the window, a press every 1 % of its height.
    for (int percent = 0; percent <= 100; ++percent) {
        if (const std::optional<engine::UiRect> drawn =
                Press(At(0.5f, static_cast<float>(percent) / 100.0f))) {
            for (const engine::UiRect& bar : bars) {
                EXPECT_FALSE(Overlap(*drawn, bar))
                    << "the stick covers a bar for a press " << percent << " % down";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HomeViewJoystickTest,
                         testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1080, 2400),
                                         glm::ivec2(600, 1000)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace game
