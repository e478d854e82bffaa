#pragma once

#include "kit/BigNumber.h"
#include "kit/Singleton.h"
#include "progression/SkillBonusData.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// One offer of the level-up choice: a skill id and the dimension the choice would raise.
using SkillOffer = std::pair<std::int32_t, std::int32_t>;

/// The run's skill choices, the values they give through the skills table, the offers of each level-up
/// and the level score that decides when the next one comes. Nothing here is saved.
class SkillDataManager : public Singleton<SkillDataManager> {
public:
    /// The skill's record; a skill with no record of `Lv` > 0 first gets a fresh empty one.
    SkillBonusData GetSkillData(std::int32_t skillId);
    /// Whether the skill was chosen at least once.
    bool HasSkill(std::int32_t skillId) const;
    /// How many times the dimension was chosen (0 if never).
    std::int32_t GetDimenLv(std::int32_t skillId, std::int32_t skillDimen);
    /// Base + level × step of an integer dimension; 0 for any other dimension.
    std::int32_t GetInt(std::int32_t skillId, std::int32_t skillDimen);
    /// Base + level × step of a float dimension; 0 for any other dimension.
    float GetFloat(std::int32_t skillId, std::int32_t skillDimen);
    /// The step of an integer dimension; 0 for any other dimension.
    std::int32_t GetDeltaInt(std::int32_t skillId, std::int32_t skillDimen) const;
    /// The step of a float dimension; 0 for any other dimension.
    float GetDeltaFloat(std::int32_t skillId, std::int32_t skillDimen) const;
    /// The value as text: floats with one decimal ("1.1"), integers in plain decimal, "" for unknown codes.
    std::string GetValue(std::int32_t skillId, std::int32_t skillDimen);
    /// The step as text, formatted like `GetValue`: the gain of one more level.
    std::string GetDeltaValue(std::int32_t skillId, std::int32_t skillDimen) const;

    /// The coins a pop yields of a balloon kind that drops `kindCoins`: those plus Fortune's `AMOUNT`.
    std::int32_t CoinsPerPop(std::int32_t kindCoins);

    /// Choices made in this run; shown as the hero's level.
    std::int32_t BonusCount() const { return bonusCount; }
    void SetBonusCount(std::int32_t value) { bonusCount = value; }
    /// Level score collected since the last choice.
    const BigNumber& LvScores() const { return lvlScores; }
    /// Level score the next level-up needs: 10 × (`BonusCount` + 1).
    BigNumber NxtLvScore() const;
    /// Adds to the level score (publishing `ScoreChange` when `sendMsg`); true once it reaches `NxtLvScore`.
    bool AddScores(const BigNumber& delta, bool sendMsg);
    /// Level score back to zero; publishes `ScoreChange`.
    void ClearLvScores();

    /// Raises a dimension by `deltaDimenLv` levels and counts one choice; publishes `ScoreChange` and
    /// `SkillUpdate`.
    void ChooseSkill(std::int32_t skillId, std::int32_t skillDimen, std::int32_t deltaDimenLv);
    /// Forgets every choice and the level score; publishes `ScoreChange`.
    void ClearSkills();
    /// The offers of the next choice: the three starters while no choice was made, else up to three
    /// distinct skills drawn at random, each with one of its dimensions drawn at random.
    std::vector<SkillOffer> RandomGetSkillBonus() const;

private:
    std::map<std::int32_t, SkillBonusData> skillDict;
    std::int32_t bonusCount = 0;
    BigNumber lvlScores;
};

} // namespace game
