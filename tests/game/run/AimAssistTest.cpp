#include "support/ArenaFixture.h"
#include "support/TempDataDir.h"

#include "data/CommonDataCollection.h"
#include "hero/Dagger.h"
#include "hero/PlayerEmitter.h"
#include "hero/SimpleCharacterController.h"
#include "kit/VectorMath.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"
#include "run/Game.h"

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

namespace arena {
namespace {

using game::CommonDataCollection;
using game::VectorMath;

/// A player at the keyboard: the arrow keys' axes and nothing else, as a new player steers.
class AimAssistTest : public testsupport::ArenaFixture {
protected:
    ~AimAssistTest() override { Keys(0.0f, 0.0f); }

    static void Keys(float horizontal, float vertical) {
        engine::Input::SetAxis("Horizontal", horizontal);
        engine::Input::SetAxis("Vertical", vertical);
    }
    /// Degrees between two flat directions.
    static float Between(const glm::vec3& a, const glm::vec3& b) {
        return engine::AngleBetween(VectorMath::Flat(a), VectorMath::Flat(b));
    }
    glm::vec3 Facing() {
        return player.GetComponent<game::SimpleCharacterController>()->GetRotTransform().Forward();
    }
    glm::vec3 ToBalloon(const game::BaseBalloon& balloon) {
        return VectorMath::Flat(balloon.GetTransform().Position() - player.GetTransform().Position());
    }
    /// Steps until the first fan leaves; the way each of its daggers flies, taken at the throw.
    std::vector<glm::vec3> NextFan(const game::BaseBalloon& balloon, glm::vec3& outToBalloon) {
        for (int frame = 0; frame < 2 * 45; ++frame) {
            outToBalloon = ToBalloon(balloon);
            host.Step(1);
            std::vector<glm::vec3> fan;
            for (game::Dagger* dagger : host.GetScene().FindObjectsOfType<game::Dagger>()) {
                fan.push_back(dagger->MoveVector() - player.GetTransform().Position());
            }
            if (!fan.empty()) {
                return fan;
            }
        }
        return {};
    }
    /// Flees north from a balloon to the south, then lets go of the keys; how far the fan's nearest
    /// dagger flies from the balloon, in degrees.
    float FleeStopAndThrow(int daggers) {
        game::SkillDataManager::Instance().ChooseSkill(game::SkillId::DAGGER, game::SkillDimension::AMOUNT,
                                                       daggers - 1);
        game::BaseBalloon& balloon = Spawn(0, {0.3f, 0.0f, -3.5f});
        Keys(0.0f, 1.0f);
        host.Step(30);
        EXPECT_EQ(player.State(), game::Player::PlayerState::Running);
        EXPECT_TRUE(host.GetScene().FindObjectsOfType<game::Dagger>().empty()) << "no throw while running";
        EXPECT_LT(Between(Facing(), {0.0f, 0.0f, 1.0f}), 5.0f) << "running, the hero faces the way it runs";
        Keys(0.0f, 0.0f);
        glm::vec3 toBalloon(0.0f);
        const std::vector<glm::vec3> fan = NextFan(balloon, toBalloon);
        EXPECT_EQ(static_cast<int>(fan.size()), daggers);
        float nearest = std::numeric_limits<float>::infinity();
        for (const glm::vec3& flight : fan) {
            nearest = std::min(nearest, Between(flight, toBalloon));
        }
        return nearest;
    }
};

// The fan's middle dagger is the one aim assist aims: none for an odd count's middle, the one left of the
// middle for an even count, as the emitter lays the fan out at 180 / (n + 1) * i - 90 degrees.
TEST_F(AimAssistTest, TheMiddleDaggerOfEachFan) {
    EXPECT_FLOAT_EQ(game::PlayerEmitter::MiddleDaggerAngle(1), 0.0f);
    EXPECT_FLOAT_EQ(game::PlayerEmitter::MiddleDaggerAngle(2), -30.0f);
    EXPECT_FLOAT_EQ(game::PlayerEmitter::MiddleDaggerAngle(3), 0.0f);
    EXPECT_FLOAT_EQ(game::PlayerEmitter::MiddleDaggerAngle(4), -18.0f);
}

class AimAssistFanTest : public AimAssistTest, public testing::WithParamInterface<int> {};

// Fleeing with the keys and stopping, the first fan flies at the balloon that chases the hero; with the
// switch off it flies the way the hero last ran, away from the balloon.
TEST_P(AimAssistFanTest, AfterAFlightTheFirstFanFliesAtTheBalloonBehind) {
    ASSERT_TRUE(CommonDataCollection::AimAssistOn()) << "on by default";
    EXPECT_LT(FleeStopAndThrow(GetParam()), 3.0f);
}

TEST_P(AimAssistFanTest, SwitchedOffTheFanFliesTheWayTheHeroLastRan) {
    CommonDataCollection::SetAimAssistOn(false);
    EXPECT_GT(FleeStopAndThrow(GetParam()), 90.0f);
}

INSTANTIATE_TEST_SUITE_P(Daggers, AimAssistFanTest, testing::Values(1, 2, 3));

// Standing still the hero turns to the nearest balloon within reach, at its turn rate, and only to one
// that can be hit; one out of reach leaves it as it was.
TEST_F(AimAssistTest, StandingTheHeroTurnsToTheNearestBalloonInReach) {
    auto& emitter = *player.GetComponent<game::PlayerEmitter>();
    host.Step(1);
    ASSERT_EQ(player.State(), game::Player::PlayerState::Attacking);
    const glm::vec3 before = Facing();
    game::BaseBalloon& far = Spawn(0, {emitter._AimRadius + 1.5f, 0.0f, 0.0f});
    host.Step(5);
    EXPECT_LT(Between(Facing(), before), 0.01f) << "out of reach";

    game::BaseBalloon& near = Spawn(0, {-4.0f, 0.0f, 0.5f});
    game::BaseBalloon& nearer = Spawn(0, {0.5f, 0.0f, -3.0f});
    nearer._IsAttackable = false;
    host.Step(1);
    EXPECT_GT(Between(Facing(), before), 1.0f) << "it has started to turn";
    EXPECT_GT(Between(Facing(), ToBalloon(near)), 30.0f) << "a turn takes several steps";
    host.Step(20);
    EXPECT_LT(Between(Facing(), ToBalloon(near)), 2.0f) << "to the nearest it can hit";
    (void)far;
}

// A balloon that comes into reach just before a throw gets the throw: the turn is finished at once.
TEST_F(AimAssistTest, AThrowFinishesTheTurnFirst) {
    host.Step(1);
    game::BaseBalloon& behind = Spawn(0, {0.0f, 0.0f, -4.0f});
    ASSERT_GT(Between(Facing(), ToBalloon(behind)), 170.0f);
    player.GetComponent<game::PlayerEmitter>()->EmitDagger();
    const std::vector<game::Dagger*> fan = host.GetScene().FindObjectsOfType<game::Dagger>();
    ASSERT_EQ(fan.size(), 1u);
    EXPECT_LT(Between(fan[0]->MoveVector() - player.GetTransform().Position(), ToBalloon(behind)), 0.5f);
}

TEST_F(AimAssistTest, RunningPastBalloonsTheHeroKeepsFacingItsWay) {
    Spawn(0, {2.5f, 0.0f, 2.5f});
    Spawn(0, {-2.5f, 0.0f, 3.0f});
    Keys(0.0f, -1.0f);
    for (int frame = 0; frame < 40; ++frame) {
        host.Step(1);
        if (frame > 10) {
            ASSERT_LT(Between(Facing(), {0.0f, 0.0f, -1.0f}), 1.0f) << frame;
        }
    }
}

/// What a key player's life came to: game seconds to its first fall (the whole two minutes without
/// one), the balloons popped and the strikes taken until then.
struct KeyLife {
    double seconds = 0.0;
    std::int64_t pops = 0;
    std::int64_t hitsTaken = 0;
};

/// Up to two minutes of the real game played with the arrow keys as a new player plays, until the hero
/// first falls: it runs straight away from the balloons that come near (eight ways, along a wall rather
/// than into it), stands still when none is near, takes the first card of every choice, and never turns
/// to aim.
KeyLife PlayWithTheKeys(bool aimAssist, std::uint64_t seed) {
    testsupport::TempDataDir data;
    engine::Host host({.seed = seed});
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    arenaGame->Start(host, {.startUp = true});
    game::CommonDataCollection::SetAimAssistOn(aimAssist);
    constexpr float Near = 3.0f;
    constexpr float WallMargin = 2.0f;
    const float inside = arena::ArenaTunables::Load().halfSize - WallMargin;
    game::Player* hero = nullptr;
    int frame = 0;
    for (; frame < 120 * 45; ++frame) {
        if (hero == nullptr) {
            hero = host.GetScene().FindObjectOfType<game::Player>();
        }
        if (hero != nullptr && hero->State() == game::Player::PlayerState::Dead) {
            break;
        }
        if (!arenaGame->Offers().empty()) {
            arenaGame->ChooseOffer(0);
        }
        glm::vec3 away(0.0f);
        if (hero != nullptr) {
            const glm::vec3 at = hero->GetTransform().Position();
            for (game::BaseBalloon* balloon : game::BalloonManager::Instance().AllBoids()) {
                const glm::vec3 offset = VectorMath::Flat(at - balloon->GetTransform().Position());
                const float distance = glm::length(offset);
                if (balloon->IsAttackable() && distance < Near) {
                    away += offset / std::max(distance * distance, 0.1f);
                }
            }
            if (glm::length(away) > 0.0f) {
                away = VectorMath::Normalized(away);
                away.x = std::abs(at.x) > inside && away.x * at.x > 0.0f ? 0.0f : away.x;
                away.z = std::abs(at.z) > inside && away.z * at.z > 0.0f ? 0.0f : away.z;
                if (glm::length(away) < 0.1f) {
                    away = VectorMath::Normalized(-VectorMath::Flat(at));
                }
            }
        }
        const auto key = [](float v) { return v > 0.38f ? 1.0f : v < -0.38f ? -1.0f : 0.0f; };
        engine::Input::SetAxis("Horizontal", key(away.x));
        engine::Input::SetAxis("Vertical", key(away.z));
        arenaGame->BeforeFrame();
        host.Frame();
        arenaGame->AfterFrame(host.Options().frameTime);
    }
    engine::Input::ClearAxis("Horizontal");
    engine::Input::ClearAxis("Vertical");
    const game::RunState state = arenaGame->State();
    arenaGame->End();
    KeyLife life;
    life.seconds = frame / 45.0;
    for (std::int64_t popped : state.popped) {
        life.pops += popped;
    }
    life.hitsTaken = state.hitsTaken;
    return life;
}

// The player the assist is for. With the keys alone the daggers fly the way the hero fled: it falls within
// half a minute having popped next to nothing. With the assist the balloons chasing it get the daggers.
TEST(AimAssistKeyPlayer, LastsLongerAndPopsFarMoreWithTheAssist) {
    KeyLife off;
    KeyLife on;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        for (bool assist : {false, true}) {
            const KeyLife life = PlayWithTheKeys(assist, seed);
            std::printf(
                "key player, seed %d, aim assist %s: first fall at %.1f s, %lld pops, %lld hits taken\n",
                static_cast<int>(seed), assist ? "on" : "off", life.seconds,
                static_cast<long long>(life.pops), static_cast<long long>(life.hitsTaken));
            KeyLife& sum = assist ? on : off;
            sum.seconds += life.seconds;
            sum.pops += life.pops;
        }
    }
    EXPECT_GT(on.pops, 3 * off.pops);
    EXPECT_GT(on.seconds, 1.3 * off.seconds);
}

} // namespace
} // namespace arena
