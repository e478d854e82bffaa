#include "run/AutoplayBot.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"

#include <gtest/gtest.h>

#include <vector>

namespace arena {
namespace {

using game::SkillDimension;
using game::SkillId;
using game::SkillOffer;

TEST(AutoplayBot, PicksTheOfferItWantsMostWhereverItLies) {
    const SkillOffer moreDaggers{SkillId::DAGGER, SkillDimension::AMOUNT};
    const SkillOffer attack{SkillId::ATTACK, SkillDimension::DAMAGE};
    const SkillOffer pickup{SkillId::PICKUP_RADIUS, SkillDimension::RANGE};
    const SkillOffer speed{SkillId::MOVESPEED, SkillDimension::SPEED};
    struct Case {
        std::vector<SkillOffer> offers;
        int expected;
    };
    const Case cases[] = {
        {{moreDaggers, pickup, speed}, 0},
        {{pickup, moreDaggers, speed}, 1},
        {{speed, pickup, attack}, 2},
        {{pickup, speed, attack, moreDaggers}, 3},
        {{attack, attack}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoplayBot::PickOffer(c.offers), c.expected)
            << c.offers.size() << " offers, want " << c.expected;
    }
}

} // namespace
} // namespace arena
