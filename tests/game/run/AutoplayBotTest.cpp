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

TEST(AutoplayBot, ValuesAnOfferLessForEachTimeItWasTakenAndHealthMoreTheLowerItIs) {
    const SkillOffer moreDaggers{SkillId::DAGGER, SkillDimension::AMOUNT};
    const SkillOffer daggerDamage{SkillId::DAGGER, SkillDimension::DAMAGE};
    const SkillOffer health{SkillId::MAX_HP, SkillDimension::POINTS};
    const std::vector<SkillOffer> offers{health, daggerDamage, moreDaggers};
    struct Case {
        std::vector<SkillOffer> picks;
        float healthShare;
        int expected;
    };
    const Case cases[] = {
        {{}, 1.0f, 2},
        {{moreDaggers, moreDaggers}, 1.0f, 1},
        {{moreDaggers, moreDaggers, daggerDamage}, 1.0f, 2},
        {{}, 0.3f, 0},
        {{}, 0.6f, 2},
        {{health, health}, 0.3f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoplayBot::PickValuedOffer(offers, c.picks, c.healthShare), c.expected)
            << c.picks.size() << " picks, health " << c.healthShare;
    }
    EXPECT_EQ(AutoplayBot::PickValuedOffer({}, {}, 1.0f), 0);
}

} // namespace
} // namespace arena
