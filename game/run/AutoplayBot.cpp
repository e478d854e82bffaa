#include "run/AutoplayBot.h"

#include "balloons/BalloonManager.h"
#include "balloons/BaseBalloon.h"
#include "hero/Player.h"
#include "hero/SimpleCharacterController.h"
#include "kit/VectorMath.h"
#include "progression/PlayerData.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"
#include "run/ArenaScene.h"
#include "run/GameFlow.h"
#include "views/LevelUpView.h"
#include "views/SettlementView.h"
#include "views/UIManager.h"
#include "views/WindowID.h"

#include "engine/core/MathUtil.h"
#include "engine/core/PortableMath.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace arena {

using game::VectorMath;

namespace {

/// A person takes a moment to read a view before pressing.
constexpr int LevelUpThinkFrames = 20;
/// The finger the bot presses the views' controls with.
constexpr int BotFinger = 7;
/// A moment to read the revival's price before paying it.
constexpr int RevivalThinkFrames = 45;
/// When the bot runs: nearer than `danger` a balloon is a threat, and the flight goes on until none is
/// within `safe`. The naive bot runs from any balloon; the skilled one only from a crowd closing in.
struct Caution {
    float danger;
    float safe;
    /// How many threats within `danger` start a flight.
    int crowd;
    /// Whether a balloon that already struck counts as a threat: it strikes again only once the hero has
    /// stepped out of its reach, so a skilled player stands by it and pops it.
    bool countStruck;
};
constexpr Caution NaiveCaution{2.9f, 3.8f, 1, true};
constexpr Caution SkilledCaution{3.0f, 3.5f, 5, false};
/// How far inside the walls' inner faces the skilled bot's loop runs: clear of the obstacles too.
constexpr float LoopInset = 2.2f;
/// How strongly the skilled bot keeps to its loop when it flees, against the crowd's pull.
constexpr float LoopWeight = 2.0f;
/// The skilled bot turns round on its loop when the way back is this much less crowded than the way on.
constexpr float TurnRoundMargin = 6.0f;
/// How much more the skilled bot wants health for each tenth of its health lost: below four fifths of
/// its health a health step beats any other.
constexpr float HealthNeed = 15.0f;
/// Balloons this near push the flight direction.
constexpr float ThreatRadius = 7.0f;
constexpr float CoinSearchRadius = 7.0f;
constexpr float FacingToleranceDegrees = 20.0f;
constexpr int FlightCommitFrames = 12;

/// How much the bot wants a skill step.
int Preference(const game::SkillOffer& offer) {
    using game::SkillDimension;
    using game::SkillId;
    switch (offer.first) {
    case SkillId::DAGGER:
        return offer.second == SkillDimension::AMOUNT ? 95 : 84;
    case SkillId::AIRFLOW:
        return offer.second == SkillDimension::COOLDOWN ? 90 : 82;
    case SkillId::ATTACK:
        return 88;
    case SkillId::SHURIKEN:
        return offer.second == SkillDimension::AMOUNT ? 86 : 78;
    case SkillId::MAX_HP:
        return 65;
    case SkillId::MOVESPEED:
        return 60;
    case SkillId::PICKUP_RADIUS:
        return 50;
    default:
        return 10;
    }
}

/// The index of the offer `worth` rates highest, the first of equals; 0 for none.
template <typename Worth> int MostWorth(const std::vector<game::SkillOffer>& offers, const Worth& worth) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(offers.size()); ++i) {
        if (worth(offers[static_cast<std::size_t>(i)]) > worth(offers[static_cast<std::size_t>(best)])) {
            best = i;
        }
    }
    return best;
}

} // namespace

AutoplayBot::AutoplayBot(game::Player& inPlayer, const ArenaTunables& inTunables, game::BotSkill inSkill)
    : player(inPlayer), tunables(inTunables), skill(inSkill) {}

AutoplayBot::~AutoplayBot() {
    engine::Input::ClearAxis("Horizontal");
    engine::Input::ClearAxis("Vertical");
}

void AutoplayBot::Steer(const glm::vec3& direction) {
    const glm::vec3 d = VectorMath::ClampMagnitude(VectorMath::Flat(direction), 1.0f);
    // The camera looks along +z with +x to its right, so the stick's axes are the world's x and z.
    engine::Input::SetAxis("Horizontal", d.x);
    engine::Input::SetAxis("Vertical", d.z);
}

int AutoplayBot::PickOffer(const std::vector<game::SkillOffer>& offers) {
    return MostWorth(offers,
                     [](const game::SkillOffer& offer) { return static_cast<float>(Preference(offer)); });
}

int AutoplayBot::PickValuedOffer(const std::vector<game::SkillOffer>& offers, float healthShare) {
    return MostWorth(offers, [&](const game::SkillOffer& offer) {
        auto worth = static_cast<float>(Preference(offer));
        if (offer.first == game::SkillId::MAX_HP) {
            worth += HealthNeed * 10.0f * (1.0f - std::clamp(healthShare, 0.0f, 1.0f));
        }
        return worth;
    });
}

int AutoplayBot::Choose(const std::vector<game::SkillOffer>& offers) const {
    if (skill == game::BotSkill::Naive) {
        return PickOffer(offers);
    }
    float healthShare = 1.0f;
    if (game::Player* hero = player.Get()) {
        game::PlayerData& data = hero->ActorData();
        healthShare = static_cast<float>(data.RemainingHealth()) /
                      static_cast<float>(std::max<std::int64_t>(data.Health(), 1));
    }
    return PickValuedOffer(offers, healthShare);
}

float AutoplayBot::Crowding(const glm::vec3& point) const {
    float penalty = 0.0f;
    for (game::BaseBalloon* balloon : game::BalloonManager::Instance().AllBoids()) {
        if (!balloon->IsAttackable()) {
            continue;
        }
        const float distance = glm::length(VectorMath::Flat(point - balloon->GetTransform().Position()));
        if (distance < ThreatRadius) {
            const float closeness = ThreatRadius - distance;
            penalty += closeness * closeness;
        }
    }
    return penalty;
}

bool AutoplayBot::Walkable(const glm::vec3& point) const {
    const float inner = tunables.halfSize - tunables.wallThickness - tunables.capsuleRadius - 0.6f;
    if (std::abs(point.x) > inner || std::abs(point.z) > inner) {
        return false;
    }
    for (const ArenaTunables::Obstacle& obstacle : tunables.obstacles) {
        const glm::vec3 half = obstacle.size * 0.5f + glm::vec3(tunables.capsuleRadius + 0.4f);
        if (std::abs(point.x - obstacle.position.x) < half.x &&
            std::abs(point.z - obstacle.position.z) < half.z) {
            return false;
        }
    }
    return true;
}

glm::vec3 AutoplayBot::LoopDirection(const glm::vec3& position, float sense) const {
    // The loop is a square: on the side the hero is nearest, along it, and back onto it across it.
    const float side = tunables.halfSize - tunables.wallThickness - LoopInset;
    const bool onX = std::abs(position.x) >= std::abs(position.z);
    const glm::vec3 out = onX ? glm::vec3(position.x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f)
                              : glm::vec3(0.0f, 0.0f, position.z >= 0.0f ? 1.0f : -1.0f);
    const glm::vec3 along = sense * glm::vec3(-out.z, 0.0f, out.x);
    const float offLoop = side - std::max(std::abs(position.x), std::abs(position.z));
    return VectorMath::Normalized(along + out * std::clamp(offLoop * 0.5f, -1.0f, 1.0f));
}

glm::vec3 AutoplayBot::FleeDirection(const glm::vec3& position) {
    // Like a person, it keeps to a way out for a moment instead of changing its mind every frame.
    if (flightFrames > 0 && Walkable(position + lastFlight * 1.0f)) {
        --flightFrames;
        return lastFlight;
    }
    flightFrames = FlightCommitFrames;
    glm::vec3 loop(0.0f);
    if (skill == game::BotSkill::Skilled) {
        // Run on round the loop unless the crowd stands in the way and the way back is open.
        constexpr float Ahead = 3.0f;
        if (Crowding(position + LoopDirection(position, loopSense) * Ahead) >
            Crowding(position + LoopDirection(position, -loopSense) * Ahead) + TurnRoundMargin) {
            loopSense = -loopSense;
        }
        loop = LoopDirection(position, loopSense);
    }
    // Try a ring of directions a short run ahead and take the least crowded open one; a small bonus for
    // the way already taken keeps the run from jittering.
    constexpr int Directions = 24;
    constexpr float Probe = 2.0f;
    glm::vec3 best(0.0f);
    float bestScore = std::numeric_limits<float>::infinity();
    for (int i = 0; i < Directions; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / Directions;
        const glm::vec3 direction(engine::portable::Sin(angle), 0.0f, engine::portable::Cos(angle));
        const glm::vec3 near = position + direction * (Probe * 0.5f);
        const glm::vec3 far = position + direction * Probe;
        if (!Walkable(near) || !Walkable(far)) {
            continue;
        }
        // Open ground towards the middle of the arena is worth a little: corners are traps.
        const float score = Crowding(far) + 0.5f * Crowding(near) - 1.5f * glm::dot(direction, lastFlight) +
                            0.02f * glm::length(far) - LoopWeight * glm::dot(direction, loop);
        if (score < bestScore) {
            bestScore = score;
            best = direction;
        }
    }
    if (bestScore == std::numeric_limits<float>::infinity()) {
        best = VectorMath::Normalized(-VectorMath::Flat(position));
    }
    lastFlight = best;
    return best;
}

glm::vec3 AutoplayBot::AvoidObstacles(const glm::vec3& position) const {
    glm::vec3 push(0.0f);
    const float margin = 2.5f;
    const float h = tunables.halfSize - tunables.wallThickness;
    if (position.x > h - margin) {
        push.x -= (position.x - (h - margin)) / margin;
    }
    if (position.x < -h + margin) {
        push.x += ((-h + margin) - position.x) / margin;
    }
    if (position.z > h - margin) {
        push.z -= (position.z - (h - margin)) / margin;
    }
    if (position.z < -h + margin) {
        push.z += ((-h + margin) - position.z) / margin;
    }
    for (const ArenaTunables::Obstacle& obstacle : tunables.obstacles) {
        const glm::vec3 half = obstacle.size * 0.5f;
        const glm::vec3 nearest(
            std::clamp(position.x, obstacle.position.x - half.x, obstacle.position.x + half.x), 0.0f,
            std::clamp(position.z, obstacle.position.z - half.z, obstacle.position.z + half.z));
        const glm::vec3 away = VectorMath::Flat(position - nearest);
        const float distance = glm::length(away);
        if (distance < 1.5f) {
            push += VectorMath::Normalized(away) * (1.5f - distance) * 1.5f;
        }
    }
    return push;
}

bool AutoplayBot::Press(const engine::RectTransform& target) {
    if (fingerDown) {
        engine::Input::SetFinger(BotFinger, fingerAt, false);
        fingerDown = false;
        return true;
    }
    const engine::Canvas* canvas = target.GetCanvas();
    if (canvas == nullptr) {
        return false;
    }
    glm::vec2 corners[4];
    target.CanvasCorners(corners);
    fingerAt = canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    engine::Input::SetFinger(BotFinger, fingerAt, true);
    fingerDown = true;
    return false;
}

void AutoplayBot::AnswerView() {
    game::UIManager& ui = game::UIManager::Instance();
    GameFlow& flow = GameFlow::Instance();
    ++viewFrames;
    if (flow.IsLevelUpOpen()) {
        auto* view = ui.GetOpenedWindowComponent<game::LevelUpView>(game::WindowID::LevelUpView);
        if (view == nullptr || viewFrames < LevelUpThinkFrames) {
            return;
        }
        const auto index = static_cast<std::size_t>(Choose(flow.Offers()));
        if (index < view->_SkillItems.size() && view->_SkillItems[index]) {
            if (const auto* rect = view->_SkillItems[index]->GetComponent<engine::RectTransform>()) {
                if (Press(*rect)) {
                    viewFrames = 0;
                }
            }
        }
        return;
    }
    auto* view = ui.GetOpenedWindowComponent<game::SettlementView>(game::WindowID::SettlementView);
    if (view == nullptr) {
        return;
    }
    // It pays for a revival whenever the button takes its price; otherwise it lets the countdown run out
    // and, once the lose panel has counted the score up (0.5 s fade, 5 s, 0.5 s, 2 s), plays again.
    engine::Button* button = nullptr;
    engine::CanvasGroup* panel = nullptr;
    if (view->State() == 1) {
        button = view->_BtnVideoRevival.Get();
        panel = view->_CGRevival.Get();
    } else if (view->State() == 3) {
        button = view->_BtnVideoL.Get();
        if (button == nullptr || !button->Interactable()) {
            button = view->_BtnPlayAgain.Get();
        }
        panel = view->_CGLose.Get();
    }
    // A panel's buttons answer only once its entrance has finished.
    if (button == nullptr || panel == nullptr || !button->Interactable() || !panel->Interactable() ||
        viewFrames < RevivalThinkFrames) {
        return;
    }
    if (const auto* rect = button->GetComponent<engine::RectTransform>(); rect != nullptr && Press(*rect)) {
        viewFrames = 0;
    }
}

void AutoplayBot::Think() {
    game::Player* hero = player.Get();
    GameFlow& flow = GameFlow::Instance();
    if (hero == nullptr) {
        return;
    }
    if (game::UIManager::Instance().IsOpen(game::WindowID::LoadingView)) {
        // The loading screen still covers the first choice.
        Steer(glm::vec3(0.0f));
        return;
    }
    flow.Observe();
    if (flow.IsLevelUpOpen() || flow.IsSettlementOpen()) {
        Steer(glm::vec3(0.0f));
        AnswerView();
        return;
    }
    if (fingerDown) {
        engine::Input::SetFinger(BotFinger, fingerAt, false);
        fingerDown = false;
    }
    viewFrames = 0;

    const glm::vec3 position = hero->GetTransform().Position();
    const Caution caution = skill == game::BotSkill::Skilled ? SkilledCaution : NaiveCaution;
    float nearest = std::numeric_limits<float>::infinity();
    glm::vec3 target(0.0f);
    int inDanger = 0;
    int inSafe = 0;
    for (game::BaseBalloon* balloon : game::BalloonManager::Instance().AllBoids()) {
        if (!balloon->IsAttackable()) {
            continue;
        }
        const glm::vec3 offset = VectorMath::Flat(position - balloon->GetTransform().Position());
        const float distance = glm::length(offset);
        if (distance < nearest) {
            nearest = distance;
            target = -offset;
        }
        if (caution.countStruck || balloon->State() != game::BalloonState::Attacking) {
            inDanger += distance < caution.danger ? 1 : 0;
            inSafe += distance < caution.safe ? 1 : 0;
        }
    }
    fleeing = fleeing ? inSafe > 0 : inDanger >= caution.crowd;
    if (fleeing) {
        Steer(FleeDirection(position));
        ++fleeFrames;
        return;
    }

    engine::Physics::OverlapSphere(position, CoinSearchRadius, coins, engine::LayerBit(ArenaLayers::Pickable),
                                   engine::TriggerQuery::Exclude);
    const glm::vec3* coin = nullptr;
    float coinDistance = std::numeric_limits<float>::infinity();
    glm::vec3 coinPosition(0.0f);
    for (engine::Collider* collider : coins) {
        const glm::vec3 p = collider->GetSceneObject().GetTransform().Position();
        const float distance = glm::length(VectorMath::Flat(p - position));
        // A coin among balloons is not worth a strike.
        if (distance < coinDistance && Crowding(p) < 4.0f && Walkable(p)) {
            coinDistance = distance;
            coinPosition = p;
            coin = &coinPosition;
        }
    }
    if (coin != nullptr && coinDistance > 0.5f) {
        Steer(VectorMath::Normalized(VectorMath::Flat(*coin - position)) + AvoidObstacles(position));
        ++coinFrames;
        return;
    }

    auto* controller = hero->GetComponent<game::SimpleCharacterController>();
    if (skill == game::BotSkill::Naive && std::isfinite(nearest) && controller != nullptr) {
        // The fan of n daggers flies at 180 / (n + 1) * i - 90 degrees from the facing: face so that the
        // dagger nearest the middle of the fan flies at the balloon.
        const int daggers =
            game::SkillDataManager::Instance().GetInt(game::SkillId::DAGGER, game::SkillDimension::AMOUNT);
        float fanAngle = 0.0f;
        if (daggers >= 1) {
            const float spacing = 180.0f / static_cast<float>(daggers + 1);
            fanAngle = spacing * static_cast<float>((daggers + 1) / 2) - 90.0f;
        }
        const glm::vec3 wanted =
            engine::EulerToQuat({0.0f, -fanAngle, 0.0f}) * VectorMath::Normalized(target);
        const glm::vec3 facing = VectorMath::Flat(controller->GetRotTransform().Forward());
        if (engine::AngleBetween(facing, wanted) > FacingToleranceDegrees) {
            // A short step turns the hero.
            Steer(wanted * 0.35f);
            return;
        }
    }
    Steer(glm::vec3(0.0f));
    ++standFrames;
}

} // namespace arena
