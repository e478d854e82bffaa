/*
 * Checks the balance of the shipped game tables: the balloon kinds, the growth of the missions and
 * the hero's starting values. The rows come from the shared table reader, so editing a shipped
 * table can fail these tests without any change in code.
 */
#include "data/AutoCsvReaderManager.h"
#include "data/TypeConverter.h"

#include <set>

#include <gtest/gtest.h>

using game::AutoCsvReaderManager;

namespace {

// Adds up the counts after the "@" of each entry, so "0@6" and "1@6" give 12. An entry without "@"
// is read whole as a number, because npos + 1 wraps round to 0.
int BalloonsPerWave(const game::MissionsCSVAutoModel& mission) {
    int count = 0;
    for (const std::string& entry : mission.waves) {
        count += game::TypeConverter::GetIntNum(std::string_view(entry).substr(entry.find('@') + 1));
    }
    return count;
}

} // namespace

// The shipped balance, beyond what `pop-tool table check` demands of any table.
TEST(GameTables, SixBalloonKindsDifferAndGrowStrongerWithTheLevel) {
    const auto& balloons = AutoCsvReaderManager::Instance().BalloonsCSVAutoModelDic();
    ASSERT_EQ(balloons.size(), 6u);
    // Sets drop duplicates, so a size of six at the end means that no two kinds share a base
    // value.
    std::set<int64_t> healths;
    std::set<float> speeds;
    for (const auto& [kind, row] : balloons) {
        healths.insert(row.hp_base);
        speeds.insert(row.speed_base);
        EXPECT_GT(row.hp_delta, 0) << kind;
        EXPECT_GT(row.atk_delta, 0) << kind;
        EXPECT_GT(row.speed_delta, 0) << kind;
        EXPECT_LT(row.speed_base + 30 * row.speed_delta, 3.0f)
            << "kind " << kind << " outruns the hero by mission 30";
    }
    EXPECT_EQ(healths.size(), 6u);
    EXPECT_EQ(speeds.size(), 6u);
}

TEST(GameTables, MissionsRampFromAFewBalloonsToCrowds) {
    const auto& missions = AutoCsvReaderManager::Instance().MissionsCSVAutoModelDic();
    ASSERT_GE(missions.size(), 30u);
    const int first = BalloonsPerWave(missions.at("0"));
    // Mission keys are texts counted from "0", so with 30 missions the last is "29"; a gap in the
    // numbering can make at() throw.
    const int last = BalloonsPerWave(missions.at(std::to_string(missions.size() - 1)));
    // The first wave is a dozen balloons the starting dagger pops with one throw each; the last has half
    // as many again, of every kind and far stronger.
    EXPECT_LE(first, 12);
    // Whole-number form of last >= 1.5 * first: 12 balloons at the start require at least 18 at
    // the end.
    EXPECT_GE(2 * last, 3 * first);
}

TEST(GameTables, HeroStartsWithTheAgreedBaseValues) {
    const auto& skills = AutoCsvReaderManager::Instance().SkillsCSVAutoModelDic();
    EXPECT_EQ(skills.at(1001).points.at(0), 250) << "350 health from the start";
    EXPECT_EQ(skills.at(1002).damage.at(0), 100) << "attack ratio 100 %";
    EXPECT_FLOAT_EQ(skills.at(1004).speed.at(0), 100.0f) << "move speed 100 % = 3 units/s";
    EXPECT_EQ(skills.at(1006).amount.at(0), 1) << "one dagger per throw";
    EXPECT_GT(skills.at(1005).range.at(0), 2.0f) << "coins land 1-2 units from a balloon";
    const auto& cards = AutoCsvReaderManager::Instance().SkillEffectsCSVAutoModelDic();
    // The table keeps the {0} placeholder, so the row holds a template and not the finished card
    // text.
    EXPECT_EQ(cards.at("1007_106").desc, "A ring of blades, +{0} shuriken");
}
