/*
 * Checks how skill choices turn table rows into values, level-up thresholds and offers, and how
 * player stats follow from them. A choice raises one dimension's level, counts toward the next
 * threshold and is announced on the bus; later reads work out the value from the row and that
 * level. Most expectations are computed from the shipped table, so they follow changes to its
 * numbers. A fixture with a small table of its own covers text forms and faulty rows. The manager
 * is a shared instance that each test expects to find without any choices.
 */
#include "support/TempAssets.h"

#include "data/AutoCsvReaderManager.h"
#include "engine/core/Errors.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "kit/RandomUtils.h"
#include "progression/PlayerData.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

SkillDataManager& Skills() {
    return SkillDataManager::Instance();
}

// Reads the same table as the manager, so expected values need no copies of the shipped numbers.
// An id that is not in the table throws instead of adding an empty row.
const SkillsCSVAutoModel& Row(std::int32_t skillId) {
    return AutoCsvReaderManager::Instance().SkillsCSVAutoModelDic().at(skillId);
}

TEST(SkillDataManager, BeforeAnyChoiceEverySkillHasItsBaseValue) {
    EXPECT_FALSE(Skills().HasSkill(SkillId::SHURIKEN));
    // At level 0 no step is added, so the value is the first entry of the skill's list.
    EXPECT_EQ(Skills().GetInt(SkillId::SHURIKEN, SkillDimension::AMOUNT),
              Row(SkillId::SHURIKEN).amount.at(0));
    EXPECT_EQ(Skills().GetDimenLv(SkillId::SHURIKEN, SkillDimension::AMOUNT), 0);
    EXPECT_FALSE(Skills().HasSkill(SkillId::SHURIKEN)) << "reading creates an empty record, not a choice";
    EXPECT_EQ(Skills().BonusCount(), 0);
    EXPECT_TRUE(Skills().LvScores().IsZero());
}

// Every dimension of every shipped skill: the value is base + level × step in its own kind, the other kind
// reads 0, and the text forms follow the kind.
TEST(SkillDataManager, ValuesPerDimensionFollowTheTableAfterChoices) {
    int choices = 0;
    for (const auto& [id, row] : AutoCsvReaderManager::Instance().SkillsCSVAutoModelDic()) {
        for (std::int32_t dimension : row.dimensions) {
            // Two choices per dimension rather than one, so that a step applied once whatever the
            // level would be caught.
            Skills().ChooseSkill(id, dimension, 1);
            Skills().ChooseSkill(id, dimension, 1);
            choices += 2;
        }
        // Values are read in a second loop, after all of the skill's dimensions have been raised,
        // so a choice that changed a neighbouring dimension would be noticed.
        for (std::int32_t dimension : row.dimensions) {
            const int lv = Skills().GetDimenLv(id, dimension);
            EXPECT_EQ(lv, 2) << id << "/" << dimension;
            if (SkillDimension::IsInt(dimension)) {
                // Picks the column that belongs to the dimension. In each list entry 0 is the base
                // and entry 1 the step per level, so a list of 5 and 2 would read 5 + 2 × 2 = 9
                // after two choices.
                const std::vector<std::int32_t>& list = dimension == SkillDimension::POINTS   ? row.points
                                                        : dimension == SkillDimension::DAMAGE ? row.damage
                                                                                              : row.amount;
                EXPECT_EQ(Skills().GetInt(id, dimension), list.at(0) + 2 * list.at(1))
                    << id << "/" << dimension;
                // Asking for the wrong kind gives 0 and does not throw, so a caller that mixes the
                // two up gets no error.
                EXPECT_EQ(Skills().GetFloat(id, dimension), 0.0f);
                EXPECT_EQ(Skills().GetDeltaInt(id, dimension), list.at(1));
                EXPECT_EQ(Skills().GetValue(id, dimension), std::to_string(list.at(0) + 2 * list.at(1)));
                EXPECT_EQ(Skills().GetDeltaValue(id, dimension), std::to_string(list.at(1)));
            } else {
                const std::vector<float>& list = dimension == SkillDimension::COOLDOWN ? row.cooldown
                                                 : dimension == SkillDimension::RANGE  ? row.range
                                                 : dimension == SkillDimension::SPEED  ? row.speed
                                                                                       : row.duration;
                EXPECT_FLOAT_EQ(Skills().GetFloat(id, dimension), list.at(0) + 2 * list.at(1))
                    << id << "/" << dimension;
                EXPECT_EQ(Skills().GetInt(id, dimension), 0);
                EXPECT_FLOAT_EQ(Skills().GetDeltaFloat(id, dimension), list.at(1));
            }
        }
        EXPECT_TRUE(Skills().HasSkill(id));
        // The skill's own level is the sum over its dimensions: two choices in each of three
        // dimensions make level 6.
        EXPECT_EQ(Skills().GetSkillData(id).Lv, 2 * static_cast<int>(row.dimensions.size())) << id;
        // Neither code belongs to a dimension. They read as empty text and zero, unlike an unknown
        // skill id, which throws.
        for (std::int32_t code : {100, 108}) {
            EXPECT_EQ(Skills().GetValue(id, code), "");
            EXPECT_EQ(Skills().GetDeltaValue(id, code), "");
            EXPECT_EQ(Skills().GetInt(id, code), 0);
            EXPECT_EQ(Skills().GetFloat(id, code), 0.0f);
        }
    }
    // The count runs across all skills, and the level-up threshold is derived from it.
    EXPECT_EQ(Skills().BonusCount(), choices);
}

TEST(SkillDataManager, ChoosingTwiceRaisesTheLevelTwiceAndTellsTheBus) {
    int scoreChanges = 0;
    std::vector<SkillUpdate> updates;
    // Just an address that tells the bus who is subscribing; its value is not used.
    const int receiver = 0;
    MessageBus::Instance().Subscribe<ScoreChange>(&receiver,
                                                  [&](const ScoreChange&, const std::string& sender) {
                                                      EXPECT_EQ(sender, "");
                                                      ++scoreChanges;
                                                  });
    MessageBus::Instance().Subscribe<SkillUpdate>(
        &receiver, [&](const SkillUpdate& msg, const std::string&) { updates.push_back(msg); });

    Skills().ChooseSkill(SkillId::DAGGER, SkillDimension::AMOUNT, 1);
    Skills().ChooseSkill(SkillId::DAGGER, SkillDimension::AMOUNT, 1);

    EXPECT_EQ(Skills().GetDimenLv(SkillId::DAGGER, SkillDimension::AMOUNT), 2);
    EXPECT_TRUE(Skills().HasSkill(SkillId::DAGGER));
    EXPECT_EQ(Skills().BonusCount(), 2);
    const auto& amount = Row(SkillId::DAGGER).amount;
    EXPECT_EQ(Skills().GetInt(SkillId::DAGGER, SkillDimension::AMOUNT), amount.at(0) + 2 * amount.at(1));
    // Each choice sends one score change and one skill update, since the level bar's threshold
    // moves along with the number of choices.
    EXPECT_EQ(scoreChanges, 2);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].SkillId, SkillId::DAGGER);
    EXPECT_EQ(updates[1].SkillDimen, SkillDimension::AMOUNT);

    Skills().ClearSkills();
    EXPECT_FALSE(Skills().HasSkill(SkillId::DAGGER));
    EXPECT_EQ(Skills().BonusCount(), 0);
    // Clearing the skills sends a single score change, however many choices are dropped.
    EXPECT_EQ(scoreChanges, 3);
}

// A level-up needs 10 × (choices + 1) level score; the excess is not carried over.
TEST(SkillDataManager, LevelScoreReachesTheNextLevelUp) {
    EXPECT_EQ(Skills().NxtLvScore().ToString(), "10");
    Skills().ChooseSkill(SkillId::DAGGER, SkillDimension::AMOUNT, 1);
    EXPECT_EQ(Skills().NxtLvScore().ToString(), "20");
    // 19 stays below the 20 needed after one choice, and the next point reaches it exactly. The
    // result tells whether the threshold is met after adding, not whether this call crossed it.
    EXPECT_FALSE(Skills().AddScores(BigNumber(19, 0), false));
    EXPECT_TRUE(Skills().AddScores(BigNumber(1, 0), false));
    EXPECT_TRUE(Skills().AddScores(BigNumber(5, 0), false)) << "stays reached until cleared";
    EXPECT_EQ(Skills().LvScores().ToString(), "25");

    int scoreChanges = 0;
    const int receiver = 0;
    // Subscribed only now, so the choice made above is not counted.
    MessageBus::Instance().Subscribe<ScoreChange>(
        &receiver, [&](const ScoreChange&, const std::string&) { ++scoreChanges; });
    Skills().ClearLvScores();
    EXPECT_TRUE(Skills().LvScores().IsZero());
    EXPECT_FALSE(Skills().AddScores(BigNumber(3, 0), true));
    // One from the clear and one from the addition with the flag set to true. The addition after
    // it passes false and sends nothing.
    EXPECT_EQ(scoreChanges, 2);
    EXPECT_FALSE(Skills().AddScores(BigNumber(3, 0), false));
    EXPECT_EQ(scoreChanges, 2);
}

TEST(SkillDataManager, StartingOffersAreTheThreeWeapons) {
    const std::vector<SkillOffer> starters = {{SkillId::DAGGER, SkillDimension::AMOUNT},
                                              {SkillId::SHURIKEN, SkillDimension::AMOUNT},
                                              {SkillId::AIRFLOW, SkillDimension::RANGE}};
    // Repeated because these offers are a fixed list in a fixed order as long as nothing has been
    // chosen; a random draw would soon differ.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Skills().RandomGetSkillBonus(), starters);
    }
}

TEST(SkillDataManager, LevelUpOffersAreThreeDistinctSkillsRepeatableWithASeed) {
    // Without a first choice the fixed starting offers would come back, and the seed would have no
    // effect.
    Skills().ChooseSkill(SkillId::DAGGER, SkillDimension::AMOUNT, 1);
    std::vector<std::vector<SkillOffer>> firstRun;
    RandomUtils::SeedRandomizer(42);
    for (int i = 0; i < 20; ++i) {
        firstRun.push_back(Skills().RandomGetSkillBonus());
    }
    std::set<std::int32_t> offeredSkills;
    for (const std::vector<SkillOffer>& offers : firstRun) {
        ASSERT_EQ(offers.size(), 3u);
        std::set<std::int32_t> distinct;
        for (const auto& [id, dimension] : offers) {
            distinct.insert(id);
            offeredSkills.insert(id);
            const std::vector<std::int32_t>& dims = Row(id).dimensions;
            // An offer must name a dimension that the skill lists in its own row, otherwise
            // choosing it would raise a value the skill does not have.
            EXPECT_NE(std::find(dims.begin(), dims.end(), dimension), dims.end()) << id << "/" << dimension;
        }
        EXPECT_EQ(distinct.size(), 3u);
    }
    // If the draws are even, a given skill is missed 20 times in a row with a chance of (5/8)^20,
    // less than one in ten thousand; the fixed seed makes the outcome repeatable.
    EXPECT_EQ(offeredSkills.size(), 8u) << "20 draws of 3 from 8 skills reach every skill";

    // The same seed has to give the same offers in the same order. Nothing is chosen between the
    // two runs, so the seed is the one thing that has to be restored.
    RandomUtils::SeedRandomizer(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Skills().RandomGetSkillBonus(), firstRun[static_cast<std::size_t>(i)]) << "draw " << i;
    }
}

TEST(PlayerData, HealthGrowsWithTheHealthSkillButRemainingHealthDoesNotFollow) {
    PlayerData data;
    // Health is a fixed 100 plus the skill's points, which also count at level 0. The literal 350
    // pins the shipped value, so changing the table's base means changing this line too.
    const std::int64_t base = 100 + Row(SkillId::MAX_HP).points.at(0);
    EXPECT_EQ(base, 350);
    EXPECT_EQ(data.Health(), base);
    EXPECT_EQ(data.SkinId(), 0);
    Skills().ChooseSkill(SkillId::MAX_HP, SkillDimension::POINTS, 1);
    const std::int64_t grown = base + Row(SkillId::MAX_HP).points.at(1);
    EXPECT_EQ(data.Health(), grown);
    // Remaining health is filled in at its first read, which happens here after the skill was
    // raised, so it starts from the grown maximum.
    EXPECT_EQ(data.RemainingHealth(), grown) << "the first read starts at full health";
    data.SetRemainingHealth(30);
    // Raises the maximum once more. A value already set stays at 30 and returns to the maximum
    // only through the recovery.
    Skills().ChooseSkill(SkillId::MAX_HP, SkillDimension::POINTS, 1);
    EXPECT_EQ(data.RemainingHealth(), 30);
    data.RecoverHealth();
    EXPECT_EQ(data.RemainingHealth(), data.Health());

    // A fresh object, because the first one has already been read. Here the write comes first, and
    // the filling at first read must not replace it.
    PlayerData written;
    written.SetRemainingHealth(7);
    EXPECT_EQ(written.RemainingHealth(), 7) << "a write before any read is kept";
}

TEST(PlayerData, ReachAndAttackRatioComeFromTheirSkills) {
    PlayerData data;
    EXPECT_FLOAT_EQ(data.ViewDistance(), Row(SkillId::PICKUP_RADIUS).range.at(0));
    // The table holds the attack as a percentage, so an entry of 100 stands for a ratio of 1.
    EXPECT_FLOAT_EQ(data.BaseAttackRatio(), Row(SkillId::ATTACK).damage.at(0) / 100.0f);
    Skills().ChooseSkill(SkillId::ATTACK, SkillDimension::DAMAGE, 1);
    EXPECT_FLOAT_EQ(data.BaseAttackRatio(),
                    (Row(SkillId::ATTACK).damage.at(0) + Row(SkillId::ATTACK).damage.at(1)) / 100.0f);
}

// A table of our own, for the text forms and the table faults.
class SkillTableFixture : public testing::Test {
protected:
    // Lists are separated by # and a blank cell is an empty list. Skill 1 has a cooldown of 1.5
    // with a step of −0.2. Skill 2 has an amount of −3 with a step of −1, but points without a
    // step. Skill 3 lists no dimensions at all.
    void SetUp() override {
        assets.WriteText("CSV/skills.csv",
                         "skill_id,name,dimensions,points,damage,cooldown,duration,range,amount,speed\n"
                         "id,name,dims,p,d,c,du,r,a,s\n"
                         "1,Cool,103,,,1.5#-0.2,,,,\n"
                         "2,Short,106#101,7,,,,,-3#-1,\n"
                         "3,Empty,,,,,,,,\n");
    }
    testsupport::TempAssets assets;
};

TEST_F(SkillTableFixture, TextFormsUseOneDecimalForFloatsAndPlainIntegers) {
    // The last argument is the number of levels gained, so one call goes to level 2: 1.5 − 2 × 0.2
    // = 1.1.
    Skills().ChooseSkill(1, SkillDimension::COOLDOWN, 2);
    EXPECT_EQ(Skills().GetDimenLv(1, SkillDimension::COOLDOWN), 2);
    EXPECT_EQ(Skills().GetValue(1, SkillDimension::COOLDOWN), "1.1");
    EXPECT_EQ(Skills().GetDeltaValue(1, SkillDimension::COOLDOWN), "-0.2");
    Skills().ChooseSkill(2, SkillDimension::AMOUNT, 1);
    // A negative base and step add up like any others: −3 − 1 = −4.
    EXPECT_EQ(Skills().GetValue(2, SkillDimension::AMOUNT), "-4");
}

TEST_F(SkillTableFixture, TableFaultsFailTheLookup) {
    EXPECT_THROW(Skills().GetInt(99, SkillDimension::AMOUNT), engine::KeyNotFoundError);
    // Nothing has been chosen yet, so the level is 0 and the step would not change the result. The
    // lookup reads it all the same and fails on a list with one entry.
    EXPECT_THROW(Skills().GetInt(2, SkillDimension::POINTS), engine::ArgumentOutOfRangeError)
        << "a list without a step";
    EXPECT_THROW(Skills().GetInt(1, SkillDimension::DAMAGE), engine::ArgumentOutOfRangeError)
        << "an empty list";
    // Leaves the fixed starting offers behind so that the next call really draws. With three
    // skills in the table a draw of three has to include skill 3, so the failure does not depend
    // on the seed.
    Skills().ChooseSkill(1, SkillDimension::COOLDOWN, 1);
    EXPECT_THROW(Skills().RandomGetSkillBonus(), engine::ArgumentOutOfRangeError)
        << "skill 3 offers no dimension, and three of three skills are drawn";
}

} // namespace
} // namespace game
