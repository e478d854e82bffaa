#include "support/PictureRun.h"
#include "support/TempDataDir.h"

#include "app/arena/HeadlessRunner.h"
#include "hero/Player.h"
#include "views/HeroHealthBar.h"

#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace arena {
namespace {

/// Pictures the run in the first frame the bar over the hero flashes with a trail of three hundredths of
/// the bar or more (a burst of strikes on the hero's 350 health) and more than a third of the health left,
/// the hero in the open arena, then ends the run.
class StrikeShot : public engine::Component {
public:
    std::string file;

    void LateUpdate() override {
        if (taken) {
            engine::Host::Current().Quit();
            return;
        }
        const auto* bar = GetSceneObject().GetScene().FindObjectOfType<game::HeroHealthBar>();
        const auto* hero = GetSceneObject().GetScene().FindObjectOfType<game::Player>();
        const glm::vec3 at = hero != nullptr ? hero->GetTransform().Position() : glm::vec3(0.0f);
        if (bar != nullptr && bar->IsFlashing() && bar->Shown() > 0.35f &&
            bar->TrailShown() - bar->Shown() > 0.03f && std::abs(at.x) < 7.0f && std::abs(at.z) < 7.0f) {
            engine::Host::Current().GetSubsystem<engine::Renderer>()->RequestScreenshot(file);
            taken = true;
        }
    }

private:
    bool taken = false;
};

/// A real autoplay run drawn offscreen: the bar over the struck hero, with the trail and the flash. The
/// picture goes to the temporary folder for the docs.
TEST(HealthPicture, TheBarOverTheStruckHero) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempDataDir data;
    const std::string file = (std::filesystem::temp_directory_path() / "pop-ui-health-struck.png").string();
    std::filesystem::remove(file);
    // A crowd kept in the arena brings the strikes soon, whatever the waves' pace.
    ArenaOptions options = testsupport::PictureRun(300.0);
    options.crowd = 8;
    RunHeadless(*arenaGame, options, [&](engine::Host& host) {
        host.GetScene().CreateObject("StrikeShot").AddComponent<StrikeShot>().file = file;
    });
    EXPECT_TRUE(std::filesystem::exists(file))
        << "a burst of strikes in the open within five minutes of a crowd (the run ends at the picture)";
}

} // namespace
} // namespace arena
