/*
 * Runs tables of offers through the bot's two pickers, which return an index into the list: one
 * ranks the offers alone, the other also weighs the share of health left. Both give 0 for an empty
 * list, so 0 alone doesn't prove there is an offer to take.
 */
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
    // The extra dagger wins from index 0, 1 and 3, so rank decides and not position; between two
    // equal offers the earlier one is taken.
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

TEST(AutoplayBot, ValuesHealthTheMoreTheLessOfItIsLeft) {
    const SkillOffer moreDaggers{SkillId::DAGGER, SkillDimension::AMOUNT};
    const SkillOffer pickup{SkillId::PICKUP_RADIUS, SkillDimension::RANGE};
    const SkillOffer health{SkillId::MAX_HP, SkillDimension::POINTS};
    struct Case {
        std::vector<SkillOffer> offers;
        float healthShare;
        int expected;
    };
    // Between shares 0.9 and 0.7 the choice flips from the dagger (index 2) to health (index 0).
    // Even at 1.0 health outranks the pickup radius, and a share below zero picks as zero does.
    const Case cases[] = {
        {{health, pickup, moreDaggers}, 1.0f, 2}, {{health, pickup, moreDaggers}, 0.9f, 2},
        {{health, pickup, moreDaggers}, 0.7f, 0}, {{moreDaggers, health}, 0.0f, 1},
        {{moreDaggers, health}, -1.0f, 1},        {{pickup, health}, 1.0f, 1},
        {{moreDaggers, pickup}, 0.1f, 0},         {{}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoplayBot::PickValuedOffer(c.offers, c.healthShare), c.expected)
            << c.offers.size() << " offers, health " << c.healthShare;
    }
}

} // namespace
} // namespace arena
