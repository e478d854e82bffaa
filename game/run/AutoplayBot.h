#pragma once

#include "progression/SkillDataManager.h"
#include "run/ArenaTunables.h"
#include "run/Game.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Collider;
class RectTransform;
} // namespace engine

namespace game {
class Player;
}

namespace arena {

/// Plays like a person, through what a person has: it steers the hero only with the "Horizontal" and
/// "Vertical" axes of `engine::Input`, and answers the level-up and settlement views by pressing their cards
/// and buttons with a finger after a moment's thought: it pays for a revival when it can, else plays again.
/// It keeps away from balloons, walks to coins when that is safe, turns to face the nearest balloon and
/// stands still to throw daggers. A naive bot runs from any balloon that comes near, to wherever is open,
/// and steps to face the nearest. A skilled one stands by balloons that already struck (they strike
/// again only when the hero steps out of their reach), runs round the arena along the walls only when a
/// crowd closes in, leaves the facing to aim assist, and takes health when it is hurt.
class AutoplayBot {
public:
    AutoplayBot(game::Player& player, const ArenaTunables& tunables,
                game::BotSkill skill = game::BotSkill::Naive);
    ~AutoplayBot();

    /// Looks at the scene and sets the input for the next frame.
    void Think();

    /// Frames the bot spent fleeing, walking to coins, turning and standing.
    std::int64_t FleeFrames() const { return fleeFrames; }
    std::int64_t CoinFrames() const { return coinFrames; }
    std::int64_t StandFrames() const { return standFrames; }

    /// The index of the offer the bot wants most (the first of equals); 0 for none.
    static int PickOffer(const std::vector<game::SkillOffer>& offers);
    /// The index of the offer of most value (the first of equals): the naive bot's liking for the step,
    /// and for health more the lower `healthShare` (0..1) is.
    static int PickValuedOffer(const std::vector<game::SkillOffer>& offers, float healthShare);

private:
    void Steer(const glm::vec3& direction);
    /// Answers the open level-up or settlement view by pressing its card or button with a finger: down on
    /// one frame, up on the next, at the control's place on the screen.
    void AnswerView();
    /// Puts the finger down on `target` (or lifts it when it is down); true once a press is complete.
    bool Press(const engine::RectTransform& target);
    /// How crowded with balloons `point` is.
    float Crowding(const glm::vec3& point) const;
    /// Whether the hero can stand at `point`, clear of walls and obstacles.
    bool Walkable(const glm::vec3& point) const;
    /// The way out of the crowd.
    glm::vec3 FleeDirection(const glm::vec3& position);
    /// The way along the loop round the arena, between the obstacles and the walls, in the sense `sense`
    /// (+1 or -1), drawn back onto the loop when off it.
    glm::vec3 LoopDirection(const glm::vec3& position, float sense) const;
    /// The index of the offer this bot's skill picks.
    int Choose(const std::vector<game::SkillOffer>& offers) const;
    /// A push away from the walls and obstacles near `position`.
    glm::vec3 AvoidObstacles(const glm::vec3& position) const;

    engine::Ref<game::Player> player;
    ArenaTunables tunables;
    game::BotSkill skill;
    /// The skilled bot's way round the loop: +1 or -1.
    float loopSense = 1.0f;
    int viewFrames = 0;
    bool fingerDown = false;
    glm::vec2 fingerAt{0.0f};
    bool fleeing = false;
    glm::vec3 lastFlight{0.0f};
    int flightFrames = 0;
    std::int64_t fleeFrames = 0;
    std::int64_t coinFrames = 0;
    std::int64_t standFrames = 0;
    std::vector<engine::Collider*> coins;
};

} // namespace arena
