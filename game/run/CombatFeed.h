#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {
class BalloonManager;
class BaseBalloon;
class CombatFeedback;
} // namespace game

namespace arena {

/// Shows the hits and pops of the arena's balloons on the HUD's combat feedback: every hit's damage, and
/// over every popped balloon its kind's score from the balloons table.
class CombatFeed {
public:
    CombatFeed() = default;
    CombatFeed(const CombatFeed&) = delete;
    CombatFeed& operator=(const CombatFeed&) = delete;
    ~CombatFeed() { Disconnect(); }

    /// From now on shows `balloons`' hits and pops on `feedback`; replaces an earlier connection.
    void Connect(game::BalloonManager& balloons, game::CombatFeedback& feedback);
    /// Stops showing them.
    void Disconnect();

private:
    engine::Ref<game::BalloonManager> watched;
    engine::Event<game::BaseBalloon&>::Token popToken = 0;
    engine::Event<game::BaseBalloon&, std::int64_t>::Token hitToken = 0;
};

} // namespace arena
