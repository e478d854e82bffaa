/*
 * Checks how the game's typed tables are built from CSV files and kept by the manager. Each test
 * writes its tables into a temporary data folder, then reads them through a reader object or
 * through the shared manager, which loads a table when it is first asked for. The files must
 * therefore be written before the first request, and a test that changes or deletes a file
 * afterwards shows whether the table was read again.
 */
#include "data/AutoCsvReaderManager.h"

#include "engine/core/Errors.h"
#include "support/CsvTestFiles.h"

#include <gtest/gtest.h>

using game::AutoCsvReaderManager;

namespace {

// The "-" line fills the second line of the file, which the loader discards; without it the first
// data row would be lost.
constexpr const char* BalloonsHeader =
    "unit_id,name,desc,scores,hp_base,hp_delta,atk_base,atk_delta,cd_base,cd_delta,"
    "speed_base,speed_delta\n-\n";

} // namespace

TEST(BalloonsCSVAutoReader, LaterRowWinsInTheDictionaryAndTheListKeepsBoth) {
    CsvTestFiles files;
    // Two rows share id 0: the list has all three rows in file order, while the dictionary ends
    // with two entries and the second row's values under 0. The cell "1#3" becomes a BigNumber
    // built from 1 and 3.
    files.Write("balloons", std::string(BalloonsHeader) + "0,Round,a,1,20,6,4,1,2,0,1.2,0.02\n"
                                                          "0,Again,b,2,30,6,4,1,2,0,1.2,0.02\n"
                                                          "1,Dog,c,1#3,30,8,5,1,2,0,1.8,0.025\n");
    const game::BalloonsCSVAutoReader reader;
    ASSERT_EQ(reader.BalloonsList.size(), 3u);
    EXPECT_EQ(reader.BalloonsList[0].name, "Round");
    ASSERT_EQ(reader.BalloonsDic.size(), 2u);
    EXPECT_EQ(reader.BalloonsDic.at(0).name, "Again");
    EXPECT_EQ(reader.BalloonsDic.at(0).hp_base, 30);
    EXPECT_EQ(reader.BalloonsDic.at(1).scores, game::BigNumber(1, 3));
    EXPECT_FLOAT_EQ(reader.BalloonsDic.at(1).speed_delta, 0.025f);
}

TEST(BalloonsCSVAutoReader, LoadsWithoutTheColumnsTheGameDoesNotRead) {
    CsvTestFiles files;
    files.Write("balloons", "unit_id,scores,hp_base,hp_delta,atk_base,atk_delta,cd_base,cd_delta,speed_base,"
                            "speed_delta\n-\n3,3,45,12,7,1,2,0,1.3,0.02\n");
    const game::BalloonsCSVAutoReader reader;
    EXPECT_EQ(reader.BalloonsDic.at(3).name, "");
    EXPECT_EQ(reader.BalloonsDic.at(3).desc, "");
    EXPECT_EQ(reader.BalloonsDic.at(3).hp_delta, 12);
}

TEST(AutoCsvReaderManager, LoadsEachTableOnceOnFirstRequest) {
    CsvTestFiles files;
    files.Write("missions",
                "mission_id,waves,pass_scores,box_rewards\n-\n0,0@5#3@2,10,\n1,1@4,20,5#1\n2,2@1,30,\n");
    AutoCsvReaderManager& manager = AutoCsvReaderManager::Instance();
    const auto& missions = manager.MissionsCSVAutoModelDic();
    // With the file gone, a second read would fail, so getting the same address back shows that
    // the loaded table is reused.
    std::filesystem::remove(files.root / "CSV" / "missions.csv");
    EXPECT_EQ(&manager.MissionsCSVAutoModelDic(), &missions) << "the second request reads nothing";

    // A list cell is split at "#" alone; the "@" inside each entry stays for the code that
    // resolves waves.
    EXPECT_EQ(missions.at("0").waves, (std::vector<std::string>{"0@5", "3@2"}));
    EXPECT_TRUE(missions.at("0").box_rewards.empty());
    // Missions are looked up by their number modulo the row count: mission 4 plays row "1".
    EXPECT_EQ(missions.at(std::to_string(4 % missions.size())).waves, (std::vector<std::string>{"1@4"}));
}

TEST(AutoCsvReaderManager, FailedLoadIsNotCached) {
    CsvTestFiles files;
    // The "x" in the list is not a number, so the whole load fails. The corrected file is then
    // read on the next request, which works only if the failure left no empty or partial table
    // behind.
    files.Write("skills", "skill_id,name,dimensions\n-\n1001,Vitality,101#x\n");
    AutoCsvReaderManager& manager = AutoCsvReaderManager::Instance();
    EXPECT_THROW(manager.SkillsCSVAutoModelDic(), engine::FormatError);
    files.Write("skills", "skill_id,name,dimensions,points\n-\n1001,Vitality,101,0#25\n");
    EXPECT_EQ(manager.SkillsCSVAutoModelDic().at(1001).points, (std::vector<int32_t>{0, 25}));
    EXPECT_THROW(manager.LocalizationCSVAutoModelDic(), engine::NullReferenceError);
}

TEST(AutoCsvReaderManager, ReadsTheTextTables) {
    CsvTestFiles files;
    // A comma would end the cell, so the text writes it as <comma> and the reader turns it back.
    // The {0} placeholder passes through unchanged.
    files.Write("skill_effects",
                "sfx_id,category,sprite,desc\n-\n1006_106,1,Skills#Dagger,Daggers +{0}<comma> now\n");
    files.Write(
        "localization",
        "key,en,def,zh,fr,de,es,jp\n-\nUI_LVL,LVL {0},LVL {0},等级 {0},NIV. {0},STUFE {0},NV. {0},LV {0}\n");
    AutoCsvReaderManager& manager = AutoCsvReaderManager::Instance();
    const auto& card = manager.SkillEffectsCSVAutoModelDic().at("1006_106");
    EXPECT_EQ(card.category, 1);
    EXPECT_EQ(card.sprite, (std::vector<std::string>{"Skills", "Dagger"}));
    EXPECT_EQ(card.desc, "Daggers +{0}, now");
    EXPECT_EQ(manager.LocalizationCSVAutoModelDic().at("UI_LVL").zh, "等级 {0}");
}
