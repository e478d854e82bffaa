/*
 * Records which skill dimensions were chosen in a run and turns those counts into values. A read
 * takes the dimension's level from skillDict, picks the matching column of the skill's table row
 * and adds level times step to the base. The level score runs beside this: AddScores fills it and
 * reports when it reaches NxtLvScore, RandomGetSkillBonus proposes what to raise, and ChooseSkill
 * stores the choice. ChooseSkill leaves the level score alone, so ClearLvScores has to be called
 * as well before the bar starts again from zero.
 */
#include "progression/SkillDataManager.h"

#include "data/AutoCsvReaderManager.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "kit/RandomUtils.h"
#include "progression/SkillDimension.h"
#include "progression/SkillId.h"

#include <string>

namespace game {

namespace {

// The getters go through here before they look at the dimension, so an unknown skill throws even
// where an unknown dimension would give 0.
const SkillsCSVAutoModel& SkillRow(std::int32_t skillId) {
    const auto& skills = AutoCsvReaderManager::Instance().SkillsCSVAutoModelDic();
    auto found = skills.find(skillId);
    if (found == skills.end()) {
        throw engine::KeyNotFoundError("The skill " + std::to_string(skillId) +
                                       " is not present in the skills table.");
    }
    return found->second;
}

// Null means the code is not an integer dimension, which the callers turn into 0. The cases must
// match SkillDimension::IsInt: GetValue trusts that test, so a code added only there would be
// shown as "0".
const std::vector<std::int32_t>* IntColumn(const SkillsCSVAutoModel& row, std::int32_t dimension) {
    switch (dimension) {
    case SkillDimension::POINTS:
        return &row.points;
    case SkillDimension::DAMAGE:
        return &row.damage;
    case SkillDimension::AMOUNT:
        return &row.amount;
    default:
        return nullptr;
    }
}

// The float counterpart of IntColumn, tied to SkillDimension::IsFloat in the same way.
const std::vector<float>* FloatColumn(const SkillsCSVAutoModel& row, std::int32_t dimension) {
    switch (dimension) {
    case SkillDimension::COOLDOWN:
        return &row.cooldown;
    case SkillDimension::DURATION:
        return &row.duration;
    case SkillDimension::RANGE:
        return &row.range;
    case SkillDimension::SPEED:
        return &row.speed;
    default:
        return nullptr;
    }
}

// Element `index` of a value list (0 = base, 1 = step); a shorter list is a table fault.
template <typename T>
T Element(const std::vector<T>& list, std::size_t index, std::int32_t skillId, std::int32_t dimension) {
    if (index >= list.size()) {
        throw engine::ArgumentOutOfRangeError("Skill " + std::to_string(skillId) + " has no " +
                                                  (index == 0 ? "base" : "step") + " for dimension " +
                                                  std::to_string(dimension) + ".",
                                              "index");
    }
    return list[index];
}

std::string FloatText(float value) {
    return engine::Format("{0:F1}", value);
}

} // namespace

// Returns a copy, so changes to the result reach skillDict only when the caller stores it back, as
// ChooseSkill does.
SkillBonusData SkillDataManager::GetSkillData(std::int32_t skillId) {
    auto found = skillDict.find(skillId);
    if (found == skillDict.end() || found->second.Lv <= 0) {
        skillDict[skillId] = SkillBonusData{skillId, 0, {}};
        return skillDict[skillId];
    }
    return found->second;
}

bool SkillDataManager::HasSkill(std::int32_t skillId) const {
    auto found = skillDict.find(skillId);
    // Finding a record is not enough, because merely reading an unchosen skill leaves an empty one
    // with Lv 0.
    return found != skillDict.end() && found->second.Lv > 0;
}

std::int32_t SkillDataManager::GetDimenLv(std::int32_t skillId, std::int32_t skillDimen) {
    // Read in place: the numbers are read every frame, and a copy of a chosen skill's record allocates.
    auto found = skillDict.find(skillId);
    if (found == skillDict.end() || found->second.Lv <= 0) {
        // Left as `GetSkillData` leaves an unchosen skill: an empty record.
        (void)GetSkillData(skillId);
        return 0;
    }
    auto dimension = found->second.Dimensions.find(skillDimen);
    // A chosen skill may still lack this dimension: raising its damage says nothing about its
    // cooldown.
    return dimension == found->second.Dimensions.end() ? 0 : dimension->second;
}

std::int32_t SkillDataManager::GetInt(std::int32_t skillId, std::int32_t skillDimen) {
    const std::int32_t lv = GetDimenLv(skillId, skillDimen);
    const std::vector<std::int32_t>* list = IntColumn(SkillRow(skillId), skillDimen);
    if (list == nullptr) {
        return 0;
    }
    // Base 10, step 5 and level 3 give 25; level 0 gives the base. The step is read at level 0
    // too, so a list with only a base throws even for a skill that was never chosen.
    return Element(*list, 0, skillId, skillDimen) + lv * Element(*list, 1, skillId, skillDimen);
}

float SkillDataManager::GetFloat(std::int32_t skillId, std::int32_t skillDimen) {
    const std::int32_t lv = GetDimenLv(skillId, skillDimen);
    const std::vector<float>* list = FloatColumn(SkillRow(skillId), skillDimen);
    if (list == nullptr) {
        return 0.0f;
    }
    return Element(*list, 0, skillId, skillDimen) +
           static_cast<float>(lv) * Element(*list, 1, skillId, skillDimen);
}

std::int32_t SkillDataManager::GetDeltaInt(std::int32_t skillId, std::int32_t skillDimen) const {
    const std::vector<std::int32_t>* list = IntColumn(SkillRow(skillId), skillDimen);
    // Needs no level, so unlike GetInt it leaves skillDict untouched and can be const.
    return list == nullptr ? 0 : Element(*list, 1, skillId, skillDimen);
}

float SkillDataManager::GetDeltaFloat(std::int32_t skillId, std::int32_t skillDimen) const {
    const std::vector<float>* list = FloatColumn(SkillRow(skillId), skillDimen);
    return list == nullptr ? 0.0f : Element(*list, 1, skillId, skillDimen);
}

std::int32_t SkillDataManager::CoinsPerPop(std::int32_t kindCoins) {
    // The LOOT base counts before any choice: a kind worth 2 coins with base 0 and step 1 yields 2
    // at first and 4 after two choices.
    return kindCoins + GetInt(SkillId::LOOT, SkillDimension::AMOUNT);
}

std::string SkillDataManager::GetValue(std::int32_t skillId, std::int32_t skillDimen) {
    if (SkillDimension::IsFloat(skillDimen)) {
        return FloatText(GetFloat(skillId, skillDimen));
    }
    if (SkillDimension::IsInt(skillDimen)) {
        return std::to_string(GetInt(skillId, skillDimen));
    }
    return std::string();
}

std::string SkillDataManager::GetDeltaValue(std::int32_t skillId, std::int32_t skillDimen) const {
    if (SkillDimension::IsFloat(skillDimen)) {
        return FloatText(GetDeltaFloat(skillId, skillDimen));
    }
    if (SkillDimension::IsInt(skillDimen)) {
        return std::to_string(GetDeltaInt(skillId, skillDimen));
    }
    return std::string();
}

BigNumber SkillDataManager::NxtLvScore() const {
    // The first level-up needs 10, the one after three choices 40.
    return BigNumber::One * 10.0 * static_cast<double>(bonusCount + 1);
}

bool SkillDataManager::AddScores(const BigNumber& delta, bool sendMsg) {
    lvlScores = lvlScores + delta;
    if (sendMsg) {
        MessageBus::Instance().Publish(ScoreChange{});
    }
    // The score is not reset here, so the result stays true on later calls until ClearLvScores
    // runs or a choice raises the target above the score.
    return lvlScores >= NxtLvScore();
}

void SkillDataManager::ClearLvScores() {
    lvlScores = BigNumber::Zero;
    MessageBus::Instance().Publish(ScoreChange{});
}

void SkillDataManager::ChooseSkill(std::int32_t skillId, std::int32_t skillDimen, std::int32_t deltaDimenLv) {
    SkillBonusData record = GetSkillData(skillId);
    // A new dimension starts from 0 in the map. With a deltaDimenLv of 2 the dimension rises by 2,
    // while Lv and bonusCount rise by 1, since they count choices and not levels.
    record.Dimensions[skillDimen] += deltaDimenLv;
    record.Lv += 1;
    skillDict[skillId] = std::move(record);
    bonusCount += 1;
    // Sent although the score itself is unchanged, because the higher bonusCount moves the
    // NxtLvScore target. Both messages follow the store, so listeners read the new values.
    MessageBus::Instance().Publish(ScoreChange{});
    MessageBus::Instance().Publish(SkillUpdate{skillId, skillDimen});
}

void SkillDataManager::ClearSkills() {
    skillDict.clear();
    // Back at 0, the next level-up needs 10 again and RandomGetSkillBonus returns to the starters.
    bonusCount = 0;
    lvlScores = BigNumber::Zero;
    MessageBus::Instance().Publish(ScoreChange{});
}

std::vector<SkillOffer> SkillDataManager::RandomGetSkillBonus() const {
    // Tests the counter and not skillDict, so SetBonusCount also decides whether the starters are
    // offered.
    if (bonusCount <= 0) {
        return {{SkillId::DAGGER, SkillDimension::AMOUNT},
                {SkillId::SHURIKEN, SkillDimension::AMOUNT},
                {SkillId::AIRFLOW, SkillDimension::RANGE}};
    }
    const auto& skills = AutoCsvReaderManager::Instance().SkillsCSVAutoModelDic();
    std::vector<std::int32_t> ids;
    ids.reserve(skills.size());
    for (const auto& [id, row] : skills) {
        ids.push_back(id);
    }
    std::vector<SkillOffer> offers;
    for (std::int32_t id : RandomUtils::PickUnique(ids, 3)) {
        const std::vector<std::int32_t> dimension = RandomUtils::PickUnique(skills.at(id).dimensions, 1);
        // A skill whose row lists no dimensions throws when it is drawn, as there would be nothing
        // for the choice to raise.
        if (dimension.empty()) {
            throw engine::ArgumentOutOfRangeError("Skill " + std::to_string(id) + " offers no dimension.",
                                                  "index");
        }
        offers.emplace_back(id, dimension.front());
    }
    return offers;
}

} // namespace game
