/*
 * Keeps a run's score, mission number and coins, and turns popped balloons into points.
 * AddScoresByUnitAndLvUp finds the points of the balloon kind, gives them to the level score in
 * SkillDataManager first and then to the run and mission scores through AddScores. The mission row
 * is not held anywhere: CurrentConfig looks it up from currentMission on each call, so changing
 * that number is enough to change the target. Of this state, only the best score is written to the
 * player's saved data.
 */
#include "progression/MissionDataManager.h"

#include "data/AutoCsvReaderManager.h"
#include "data/MissionWaves.h"
#include "data/PlayerDataCollection.h"
#include "engine/core/Errors.h"
#include "engine/platform/AnalyticsSdk.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/SkillDataManager.h"

#include <string>

namespace game {

namespace {

constexpr const char* ProgressionName = "Mission";

} // namespace

const MissionsCSVAutoModel& MissionDataManager::CurrentConfig() const {
    const auto& missions = AutoCsvReaderManager::Instance().MissionsCSVAutoModelDic();
    if (missions.empty()) {
        throw engine::KeyNotFoundError("The missions table has no rows.");
    }
    // With 10 rows, mission 12 reads id "2". The cast keeps the modulo signed, and the check above
    // keeps it from dividing by zero.
    const std::string id = std::to_string(currentMission % static_cast<std::int64_t>(missions.size()));
    auto found = missions.find(id);
    if (found == missions.end()) {
        throw engine::KeyNotFoundError("The mission \"" + id + "\" is not present in the missions table.");
    }
    return found->second;
}

const BigNumber& MissionDataManager::NxtMissionScore() const {
    return CurrentConfig().pass_scores;
}

BigNumber MissionDataManager::BestScore() const {
    return BigNumber(PlayerDataCollection::Instance().GetValue<std::string>(KEY_BestScore, "0"));
}

void MissionDataManager::SetBestScore(const BigNumber& value) {
    // Written through at once: a record the player cares about must not wait for a later change.
    PlayerDataCollection::Instance().SetValue<std::string>(KEY_BestScore, value.ToString());
    PlayerDataCollection::Instance().Save();
}

bool MissionDataManager::KeepBestScore() {
    if (playerScores > BestScore()) {
        SetBestScore(playerScores);
        return true;
    }
    return false;
}

void MissionDataManager::ResetRun() {
    coins = 0;
    playerScores = BigNumber::Zero;
    missionScore = BigNumber::Zero;
    currentMission = 0;
    // Published last, so a listener that reads the scores finds them at zero.
    MessageBus::Instance().Publish(ScoreChange{});
}

bool MissionDataManager::AddScores(const BigNumber& delta) {
    playerScores = playerScores + delta;
    missionScore = missionScore + delta;
    MessageBus::Instance().Publish(ScoreChange{});
    // One call completes at most one mission: with a target of 50, a score of 45 and a delta of 70
    // advance by one mission, not two.
    if (missionScore >= CurrentConfig().pass_scores) {
        missionScore = BigNumber::Zero;
        currentMission += 1;
        return true;
    }
    return false;
}

void MissionDataManager::AddScoresByUnitAndLvUp(std::int32_t unitType) {
    const auto& balloons = AutoCsvReaderManager::Instance().BalloonsCSVAutoModelDic();
    auto row = balloons.find(unitType);
    if (row == balloons.end()) {
        throw engine::KeyNotFoundError("The balloon kind " + std::to_string(unitType) +
                                       " is not present in the balloons table.");
    }
    const BigNumber delta = row->second.scores;
    // Passes false because AddScores publishes ScoreChange for the same pop.
    if (!SkillDataManager::Instance().AddScores(delta, false)) {
        AddScores(delta);
        return;
    }
    engine::AnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Complete, ProgressionName,
                                              std::to_string(currentMission));
    // Runs between the two events because it may advance currentMission: a pop that also completes
    // mission 2 reports Complete for 2 and Start for 3.
    AddScores(delta);
    engine::AnalyticsSdk::AddProgressionEvent(engine::ProgressionStatus::Start, ProgressionName,
                                              std::to_string(currentMission));
    MessageBus::Instance().Publish(GamePause{});
    if (levelUpViewOpener) {
        levelUpViewOpener();
    }
}

BalloonWave MissionDataManager::ResolveWave(std::string_view config) {
    const MissionWave wave = ParseMissionWave(config);
    return BalloonWave{wave.UnitType, wave.Amount};
}

} // namespace game
