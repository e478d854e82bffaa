#pragma once

#include "data/MissionsCSVAutoModel.h"
#include "data/PlayerDataCollection.h"
#include "kit/BigNumber.h"
#include "kit/Singleton.h"
#include "progression/BalloonWave.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The run's scores and missions: scores every popped balloon, decides level-ups (with the level score of
/// `SkillDataManager`) and mission completion, and keeps the best score in the player's saved data.
class MissionDataManager : public Singleton<MissionDataManager> {
public:
    /// Key of the best score in `PlayerDataCollection`.
    static constexpr const char* KEY_BestScore = PlayerDataCollection::BestScoreKey;

    /// The current mission's row: the row of id `CurrentMission` modulo the number of rows, so the
    /// missions start again from "0" after the last. An empty table, or a missing id, fails with
    /// `KeyNotFoundError`.
    const MissionsCSVAutoModel& CurrentConfig() const;
    /// The mission score that completes the current mission.
    const BigNumber& NxtMissionScore() const;
    /// Score collected in the current mission.
    const BigNumber& MissionScore() const { return missionScore; }
    /// Total score of the run.
    const BigNumber& PlayerScores() const { return playerScores; }
    /// Missions completed in this run, which is also the current mission's number.
    std::int32_t CurrentMission() const { return currentMission; }
    void SetCurrentMission(std::int32_t value) { currentMission = value; }
    /// Coins collected in this process (not saved).
    std::int64_t Coins() const { return coins; }
    void SetCoins(std::int64_t value) { coins = value; }
    /// The saved best score ("0" when nothing is saved).
    BigNumber BestScore() const;
    /// Saves `value` as the best score, durably at once.
    void SetBestScore(const BigNumber& value);
    /// Saves the run's score as the best score when it is strictly higher; true when it was.
    bool KeepBestScore();
    /// A fresh run: the run's and the mission's scores, the mission and the coins back to zero; the saved
    /// best score stays. Publishes `ScoreChange`.
    void ResetRun();

    /// Adds to the run and mission scores and publishes `ScoreChange`; true when that completed the
    /// mission (the mission score starts again from zero, the excess dropped).
    bool AddScores(const BigNumber& delta);
    /// Scores one popped balloon of kind `unitType`. When it fills the level bar: the mission progression
    /// events, `GamePause` and the level-up view.
    void AddScoresByUnitAndLvUp(std::int32_t unitType);

    /// Sets what opens the level-up choice after a full level bar: the window manager opens its view, the
    /// autoplay bot or a test its own. Unset, a full level bar only pauses.
    void SetLevelUpViewOpener(std::function<void()> opener) { levelUpViewOpener = std::move(opener); }

    /// Parses one wave entry, "kind@amount"; pieces after the second "@" are ignored. Fails with
    /// `FormatError` or `OverflowError` for a piece that is not a 32-bit integer, and with
    /// `ArgumentOutOfRangeError` when there is no "@".
    static BalloonWave ResolveWave(std::string_view config);

private:
    std::int64_t coins = 0;
    BigNumber playerScores;
    BigNumber missionScore;
    std::int32_t currentMission = 0;
    std::function<void()> levelUpViewOpener;
};

} // namespace game
