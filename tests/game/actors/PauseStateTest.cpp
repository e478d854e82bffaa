/*
 * Sends pause and resume messages over the shared MessageBus and checks which subscribed parts are
 * told, in what order and how often. The parts write to a log that is compared with the expected
 * one. PauseState and the bus are single instances shared by all tests, so each test must
 * unsubscribe its parts and leave the game resumed.
 */
#include "actors/PauseState.h"
#include "actors/IPausable.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

/// Writes "name+" when frozen and "name-" when thawed into a shared log.
class Logged : public IPausable {
public:
    Logged(std::string inName, std::vector<std::string>& inLog) : name(std::move(inName)), log(inLog) {}
    void OnFrozen() override {
        log.push_back(name + "+");
        // Runs after the entry is written, so whatever the callback causes is logged behind it.
        // The check is needed because calling an empty std::function throws.
        if (onFrozen) {
            onFrozen();
        }
    }
    void OnDefrozen() override { log.push_back(name + "-"); }

    std::function<void()> onFrozen;

private:
    std::string name;
    // A reference, so several parts share one log; the log must be declared before them to outlive
    // them.
    std::vector<std::string>& log;
};

// Any text other than "pause" is sent as a resume.
void Publish(const std::vector<std::string>& messages) {
    MessageBus& bus = MessageBus::Instance();
    for (const std::string& message : messages) {
        if (message == "pause") {
            bus.Publish(GamePause{});
        } else {
            bus.Publish(GameResume{});
        }
    }
}

TEST(PauseState, ThePauseIsOneStateHoweverOftenItIsAskedFor) {
    struct Case {
        std::vector<std::string> messages;
        std::vector<std::string> log;
        bool paused;
    };
    const Case cases[] = {
        {{"pause"}, {"a+", "b+"}, true},
        {{"pause", "pause", "pause"}, {"a+", "b+"}, true},
        {{"pause", "pause", "resume"}, {"a+", "b+", "a-", "b-"}, false},
        {{"resume"}, {}, false},
        {{"pause", "resume", "resume", "pause"}, {"a+", "b+", "a-", "b-", "a+", "b+"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Logged a("a", log), b("b", log);
        IPausable::SubscribePause(a);
        IPausable::SubscribePause(b);
        Publish(c.messages);
        EXPECT_EQ(log, c.log) << c.messages.size() << " messages";
        EXPECT_EQ(PauseState::Instance().IsPaused(), c.paused);
        IPausable::UnsubscribePause(a);
        IPausable::UnsubscribePause(b);
        // A case may end paused, and that would freeze the next case's parts as soon as they
        // subscribe. It comes after unsubscribing, so it adds nothing to the log.
        Publish({"resume"});
    }
}

TEST(PauseState, APartAddedWhilePausedFreezesAtOnceAndOneRemovedHearsNoMore) {
    std::vector<std::string> log;
    Logged early("early", log), late("late", log);
    IPausable::SubscribePause(early);
    Publish({"pause"});
    // No message follows this call: "late+" comes from subscribing during a pause.
    IPausable::SubscribePause(late);
    EXPECT_EQ(log, (std::vector<std::string>{"early+", "late+"}));
    IPausable::UnsubscribePause(early);
    Publish({"resume"});
    EXPECT_EQ(log, (std::vector<std::string>{"early+", "late+", "late-"}));
    IPausable::UnsubscribePause(late);
}

TEST(PauseState, PartsAddedOrRemovedWhileTheyFreezeAreToldOnce) {
    std::vector<std::string> log;
    Logged first("first", log), second("second", log), third("third", log);
    // The first one, as it freezes, drops the second and brings in the third.
    first.onFrozen = [&] {
        IPausable::UnsubscribePause(second);
        IPausable::SubscribePause(third);
    };
    IPausable::SubscribePause(first);
    IPausable::SubscribePause(second);
    // On pause, first logs "first+", then removes second before its turn and adds third, which
    // must freeze once although it joined midway. The resume then reaches only first and third.
    Publish({"pause", "resume"});
    EXPECT_EQ(log, (std::vector<std::string>{"first+", "third+", "first-", "third-"}));
    IPausable::UnsubscribePause(first);
    IPausable::UnsubscribePause(third);
}

} // namespace
} // namespace game
