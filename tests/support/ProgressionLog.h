#pragma once

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"

#include "engine/platform/AnalyticsSdk.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

/// What scoring tells the rest of the game while it is alive, in order: "pause", "resume", "level-up view"
/// (the opener of `MissionDataManager`, which then calls `onLevelUp` when set), and the mission progression
/// events as "complete Mission 3" / "start Mission 4"; besides, how many `ScoreChange` went out.
struct ProgressionLog {
    ProgressionLog() {
        game::MessageBus& bus = game::MessageBus::Instance();
        bus.Subscribe<game::GamePause>(this,
                                       [this](const game::GamePause&, const std::string&) { Add("pause"); });
        bus.Subscribe<game::GameResume>(
            this, [this](const game::GameResume&, const std::string&) { Add("resume"); });
        bus.Subscribe<game::ScoreChange>(
            this, [this](const game::ScoreChange&, const std::string&) { ++scoreChanges; });
        analyticsToken = engine::AnalyticsSdk::OnProgression().Add([this](const engine::ProgressionEvent& e) {
            const char* status = e.Status == engine::ProgressionStatus::Start      ? "start "
                                 : e.Status == engine::ProgressionStatus::Complete ? "complete "
                                                                                   : "fail ";
            Add(status + e.Progression01 + " " + e.Progression02);
        });
        game::MissionDataManager::Instance().SetLevelUpViewOpener([this] {
            Add("level-up view");
            if (onLevelUp) {
                onLevelUp();
            }
        });
    }
    ~ProgressionLog() {
        game::MessageBus& bus = game::MessageBus::Instance();
        bus.Unsubscribe<game::GamePause>(this);
        bus.Unsubscribe<game::GameResume>(this);
        bus.Unsubscribe<game::ScoreChange>(this);
        engine::AnalyticsSdk::OnProgression().Remove(analyticsToken);
        game::MissionDataManager::Instance().SetLevelUpViewOpener(nullptr);
    }
    ProgressionLog(const ProgressionLog&) = delete;
    ProgressionLog& operator=(const ProgressionLog&) = delete;

    /// What the level-up view does with a click on card `index`: draw the offers, raise the chosen one, clear
    /// the level score, resume. Returns the offer taken.
    static game::SkillOffer ChooseLikeTheView(std::size_t index = 0) {
        game::SkillDataManager& skills = game::SkillDataManager::Instance();
        const game::SkillOffer offer = skills.RandomGetSkillBonus().at(index);
        skills.ChooseSkill(offer.first, offer.second, 1);
        skills.ClearLvScores();
        game::MessageBus::Instance().Publish(game::GameResume{});
        return offer;
    }

    void Add(const std::string& what) { events.push_back(what); }
    /// How many times `what` was logged.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }

    std::vector<std::string> events;
    int scoreChanges = 0;
    /// Called at each level-up after it is logged (a test's or a bot's choice).
    std::function<void()> onLevelUp;

private:
    engine::Event<const engine::ProgressionEvent&>::Token analyticsToken = 0;
};

} // namespace testsupport
