/*
 * Follows a popped balloon's worth from the balloon table into the player's total, the mission
 * score and the level bar, and checks which events reach the bus and when. Tests on the shipped
 * tables fix the real thresholds, while the fixture swaps in small tables whose sums are easy to
 * follow. The rest covers the parsing of wave entries and the saving of the best score. The
 * managers are shared instances, so the tests expect zero scores at the start, and a table has to
 * be written before its first use.
 */
#include "support/ProgressionLog.h"
#include "support/TempAssets.h"
#include "support/TempDataDir.h"

#include "data/AutoCsvReaderManager.h"
#include "data/PlayerDataCollection.h"
#include "engine/core/Errors.h"
#include "engine/platform/AnalyticsSdk.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Fetches the instance at each call, so no test keeps a reference across a reset or restart.
MissionDataManager& Missions() {
    return MissionDataManager::Instance();
}

using BusLog = testsupport::ProgressionLog;

// The shipped tables: round balloons are worth 2, mission 0 needs 30 and mission 1 needs 60.
TEST(MissionDataManager, PopsFillTheLevelBarAndCompleteMissionsWithTheShippedTables) {
    const auto& balloons = AutoCsvReaderManager::Instance().BalloonsCSVAutoModelDic();
    ASSERT_EQ(balloons.at(0).scores.ToString(), "2");
    ASSERT_EQ(Missions().NxtMissionScore().ToString(), "30");
    BusLog log;
    // The starting choice, as the level-up view makes it.
    EXPECT_EQ(BusLog::ChooseLikeTheView(), SkillOffer(SkillId::DAGGER, SkillDimension::AMOUNT));
    // Drops the events of the starting choice but not the count of score changes, which is why
    // that choice still appears in the total further down.
    log.events.clear();

    for (int pop = 1; pop <= 9; ++pop) {
        Missions().AddScoresByUnitAndLvUp(0);
    }
    EXPECT_TRUE(log.events.empty()) << "18 of 20 level score: no level-up yet";
    EXPECT_EQ(Missions().CurrentMission(), 0);
    EXPECT_EQ(Missions().MissionScore().ToString(), "18");

    Missions().AddScoresByUnitAndLvUp(0);
    // At 20 of 30 the mission is still running, so the level-up names mission 0 both as completed
    // and as started. The pause goes out before the view opens.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"complete Mission 0", "start Mission 0", "pause", "level-up view"}));
    EXPECT_EQ(Missions().PlayerScores().ToString(), "20");
    EXPECT_EQ(Missions().MissionScore().ToString(), "20");
    EXPECT_EQ(log.scoreChanges, 2 + 10) << "the choice's two, then one per pop from the mission score";

    // The choice: the next level-up needs 30, 15 pops; mission 0 is completed on the way, at 30.
    BusLog::ChooseLikeTheView(2);
    EXPECT_EQ(log.events.back(), "resume");
    EXPECT_TRUE(SkillDataManager::Instance().LvScores().IsZero());
    log.events.clear();
    // The mission score stands at 20, so the fifth pop brings it to 30, completes mission 0 and
    // resets the score. The other nine leave 18 there, while the level bar stands at 28 of 30.
    for (int pop = 1; pop <= 14; ++pop) {
        Missions().AddScoresByUnitAndLvUp(0);
    }
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(Missions().CurrentMission(), 1) << "mission 0 completed at 30";
    EXPECT_EQ(Missions().NxtMissionScore().ToString(), "60");
    Missions().AddScoresByUnitAndLvUp(0);
    EXPECT_EQ(log.events.size(), 4u);
    EXPECT_EQ(Missions().PlayerScores().ToString(), "50");
    // The ten pops since the mission changed, at 2 each. The player's total of 50 is not reset by
    // missions or level-ups and counts all 25 pops.
    EXPECT_EQ(Missions().MissionScore().ToString(), "20");
}

TEST(MissionDataManager, UnknownBalloonKindFailsTheScoring) {
    EXPECT_THROW(Missions().AddScoresByUnitAndLvUp(77), engine::KeyNotFoundError);
    // The lookup fails before anything has been added, so the player's total stays untouched.
    EXPECT_TRUE(Missions().PlayerScores().IsZero());
}

// Nothing here is set up to open the level-up view, so the pause has to come from the scoring
// itself.
TEST(MissionDataManager, AFullLevelBarWithoutAnOpenerStillPauses) {
    int pauses = 0;
    MessageBus::Instance().Subscribe<GamePause>(&pauses,
                                                [&](const GamePause&, const std::string&) { ++pauses; });
    for (int pop = 0; pop < 5; ++pop) {
        Missions().AddScoresByUnitAndLvUp(0);
    }
    EXPECT_EQ(pauses, 1) << "BonusCount 0 needs 10, five round balloons";
}

// Replaces the shipped tables with one balloon kind worth 4 and three missions that need 10 each.
class MissionTableFixture : public testing::Test {
protected:
    // Runs before the test body, so the files are in place when a manager first loads them. Both
    // tables carry two header rows ahead of the data.
    void SetUp() override {
        assets.WriteText("CSV/balloons.csv", "unit_id,name,desc,scores,hp_base,hp_delta,atk_base,atk_delta,"
                                             "cd_base,cd_delta,speed_base,speed_delta\n"
                                             "kind,n,d,s,h,hd,a,ad,c,cd,s,sd\n"
                                             "0,Four,,4,1,1,1,1,1,0,1,0\n");
        WriteMissions("0,0@1,10,\n1,0@2,10,\n2,0@3,10,\n");
    }
    // Replaces the whole file, headers included. Once the table has been loaded, a rewrite shows
    // only after a reset.
    void WriteMissions(const std::string& rows) const {
        assets.WriteText("CSV/missions.csv",
                         "mission_id,waves,pass_scores,box_rewards\nid,waves,pass,rewards\n" + rows);
    }
    testsupport::TempAssets assets;
};

TEST_F(MissionTableFixture, MissionsStartAgainAfterTheLastRow) {
    const struct {
        int mission;
        // The row is the mission number modulo the three rows: 5 % 3 = 2, 6 % 3 = 0 and 7 % 3 = 1.
        const char* row;
    } cases[] = {{0, "0"}, {2, "2"}, {5, "2"}, {6, "0"}, {7, "1"}};
    for (const auto& c : cases) {
        Missions().SetCurrentMission(c.mission);
        EXPECT_EQ(Missions().CurrentConfig().mission_id, c.row) << "mission " << c.mission;
    }
}

TEST_F(MissionTableFixture, CompletingDropsTheExcessMissionScore) {
    BusLog log;
    // Adds to the player and mission scores but not to the level bar. The pop then makes 9 + 4 =
    // 13 for the mission, while the level bar holds just the pop's 4.
    Missions().AddScores(BigNumber(9, 0));
    Missions().AddScoresByUnitAndLvUp(0);
    EXPECT_TRUE(Missions().MissionScore().IsZero()) << "not 3";
    EXPECT_EQ(Missions().CurrentMission(), 1);
    EXPECT_EQ(Missions().PlayerScores().ToString(), "13");
    EXPECT_TRUE(log.events.empty()) << "level score 4 of 10; completion sends nothing itself";
}

TEST_F(MissionTableFixture, APopThatLevelsUpAndCompletesReportsTheOldThenTheNewMission) {
    BusLog log;
    // One pop of 4 has to cross both limits at once: 8 + 4 = 12 for the mission and 7 + 4 = 11 for
    // the level bar, each with a limit of 10. Since the mission is completed in the same pop, the
    // start event names mission 1.
    Missions().AddScores(BigNumber(8, 0));
    SkillDataManager::Instance().AddScores(BigNumber(7, 0), false);
    Missions().AddScoresByUnitAndLvUp(0);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"complete Mission 0", "start Mission 1", "pause", "level-up view"}));
    EXPECT_EQ(Missions().CurrentMission(), 1);
}

TEST_F(MissionTableFixture, EmptyOrGappedMissionTablesFailTheLookup) {
    WriteMissions("");
    EXPECT_THROW(Missions().CurrentConfig(), engine::KeyNotFoundError);
    engine::StaticResets::ResetAll(); // forgets the loaded table, and the assets folder with it
    // The reset also dropped the assets folder, so the root has to be set again before the next
    // lookup loads the new table.
    engine::Assets::SetRoot(assets.Root());
    WriteMissions("0,0@1,10,\n2,0@1,10,\n");
    // Two rows are left, with ids 0 and 2. Mission 1 wraps to 1 % 2 = 1, an id the table lacks.
    // Mission 2 wraps to 0 and gets row 0, although a row with id 2 exists: the wrap goes by the
    // number of rows, not by the highest id.
    Missions().SetCurrentMission(1);
    EXPECT_THROW(Missions().CurrentConfig(), engine::KeyNotFoundError);
    Missions().SetCurrentMission(2);
    EXPECT_EQ(Missions().CurrentConfig().mission_id, "0");
}

TEST(MissionDataManager, ResolveWaveReadsKindAndAmount) {
    const struct {
        const char* text;
        int kind;
        int amount;
    } good[] = {{"0@5", 0, 5}, {" 3 @ 12 ", 3, 12}, {"+4@-2", 4, -2}, {"1@2@9", 1, 2}, {"5@7@", 5, 7}};
    for (const auto& c : good) {
        const BalloonWave wave = MissionDataManager::ResolveWave(c.text);
        EXPECT_EQ(wave.UnitType, c.kind) << c.text;
        EXPECT_EQ(wave.Amount, c.amount) << c.text;
    }
    // Without an @ there is no second part to read, which is a range error. Parts that exist but
    // are not whole numbers give a format error instead.
    EXPECT_THROW(MissionDataManager::ResolveWave("5"), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(MissionDataManager::ResolveWave(""), engine::ArgumentOutOfRangeError);
    for (const char* text : {"@5", "5@", "a@1", "1@2x", "1.5@2", "1@ 2 3"}) {
        EXPECT_THROW(MissionDataManager::ResolveWave(text), engine::FormatError) << text;
    }
    // One above the largest 32-bit integer overflows, while both ends of the range still parse.
    EXPECT_THROW(MissionDataManager::ResolveWave("2147483648@1"), engine::OverflowError);
    EXPECT_EQ(MissionDataManager::ResolveWave("-2147483648@2147483647").Amount, 2147483647);
}

TEST(MissionDataManager, EveryShippedWaveEntryResolves) {
    for (const auto& [id, mission] : AutoCsvReaderManager::Instance().MissionsCSVAutoModelDic()) {
        for (const std::string& entry : mission.waves) {
            const BalloonWave wave = MissionDataManager::ResolveWave(entry);
            // A kind missing from the balloon table would make scoring throw in play, so the
            // shipped tables are checked against each other here.
            EXPECT_TRUE(AutoCsvReaderManager::Instance().BalloonsCSVAutoModelDic().contains(wave.UnitType))
                << id << ": " << entry;
            EXPECT_GT(wave.Amount, 0) << id << ": " << entry;
        }
    }
}

TEST(MissionDataManager, BestScoreIsKeptOnlyWhenHigherAndSurvivesARestart) {
    testsupport::TempDataDir data;
    EXPECT_TRUE(Missions().BestScore().IsZero()) << "nothing saved";
    EXPECT_FALSE(Missions().KeepBestScore()) << "a zero run keeps nothing";
    EXPECT_FALSE(PlayerDataCollection::Instance().Contains(MissionDataManager::KEY_BestScore));

    Missions().AddScores(BigNumber(1500, 0));
    EXPECT_TRUE(Missions().KeepBestScore());
    EXPECT_EQ(Missions().BestScore().ToString(), "1.500K");
    // The restart clears the run's score but not the saved best. The additions below therefore
    // start from zero: 1200 is lower, 1500 equal and 1501 higher.
    data.Restart();
    EXPECT_EQ(Missions().BestScore().ToString(), "1.500K") << "written through at once, no 10 s wait";
    // The best score is stored in its text form, so the last digit of 1.501K below survives only
    // because three decimals are kept.
    EXPECT_EQ(PlayerDataCollection::Instance().GetValue<std::string>("BestScore", ""), "1.500K");

    Missions().AddScores(BigNumber(1200, 0));
    EXPECT_FALSE(Missions().KeepBestScore()) << "lower";
    Missions().AddScores(BigNumber(300, 0));
    EXPECT_FALSE(Missions().KeepBestScore()) << "equal is not higher";
    Missions().AddScores(BigNumber(1, 0));
    EXPECT_TRUE(Missions().KeepBestScore());
    data.Restart();
    EXPECT_EQ(Missions().BestScore().ToString(), "1.501K");
}

TEST(MissionDataManager, CoinsAreCountedInMemoryOnly) {
    EXPECT_EQ(Missions().Coins(), 0);
    // The setter takes the new total, not a change, so a caller has to add to the current count
    // itself.
    Missions().SetCoins(Missions().Coins() + 3);
    EXPECT_EQ(Missions().Coins(), 3);
}

} // namespace
} // namespace game
