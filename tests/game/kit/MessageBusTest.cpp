/*
 * Pins down how the message bus delivers: by message type, in the order of subscription, and
 * before Publish returns. Every test takes the bus from Instance() and subscribes handlers under
 * the address of a local Receiver, which is also the key for replacing or removing them. The
 * handlers leave their trace in a list, a counter or a string that the test compares afterwards.
 * Several tests subscribe, unsubscribe, publish or throw from inside a handler, where the delivery
 * in progress must keep its place.
 */
#include "kit/MessageBus.h"
#include "kit/BusMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

struct Receiver {
    std::string name;
};

TEST(MessageBus, AMessageReachesOnlyItsOwnTypeAndIsNotKeptForLaterSubscribers) {
    MessageBus& bus = MessageBus::Instance();
    Receiver a;
    std::vector<std::string> calls;
    bus.Subscribe<SkillUpdate>(&a, [&](const SkillUpdate&, const std::string&) { calls.push_back("skill"); });
    bus.Publish(GamePause{}); // nobody listens to pauses yet
    bus.Subscribe<GamePause>(&a, [&](const GamePause&, const std::string&) { calls.push_back("pause"); });
    EXPECT_TRUE(calls.empty()) << "a pause reached a skill handler, or was kept and replayed";
    bus.Publish(GamePause{});
    bus.Publish(SkillUpdate{1001, 101});
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "skill"}));
}

TEST(MessageBus, DeliversInSubscriptionOrderWithSender) {
    MessageBus& bus = MessageBus::Instance();
    Receiver a{"a"}, b{"b"};
    std::vector<std::string> calls;
    // Each handler joins its letter, one field of the message and the sender, so a single string
    // shows who was called, with what and from whom: "a" + 1004 + "x" gives "a1004x".
    bus.Subscribe<SkillUpdate>(&a, [&](const SkillUpdate& m, const std::string& s) {
        calls.push_back("a" + std::to_string(m.SkillId) + s);
    });
    bus.Subscribe<SkillUpdate>(&b, [&](const SkillUpdate& m, const std::string& s) {
        calls.push_back("b" + std::to_string(m.SkillDimen) + s);
    });
    bus.Publish(SkillUpdate{1004, 107}, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1004x", "b107x"}));
}

TEST(MessageBus, SecondSubscriptionReplacesHandlerInPlace) {
    MessageBus& bus = MessageBus::Instance();
    Receiver a, b;
    std::vector<std::string> calls;
    bus.Subscribe<GamePause>(&a, [&](const GamePause&, const std::string&) { calls.push_back("a1"); });
    bus.Subscribe<GamePause>(&b, [&](const GamePause&, const std::string&) { calls.push_back("b"); });
    // The same receiver and type again: a keeps its place ahead of b and only its handler changes.
    // Were it removed and appended instead, the result would be b, a2.
    bus.Subscribe<GamePause>(&a, [&](const GamePause&, const std::string&) { calls.push_back("a2"); });
    bus.Publish(GamePause{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b"}));
}

TEST(MessageBus, UnsubscribeRemovesOneTypeOnly) {
    MessageBus& bus = MessageBus::Instance();
    Receiver r;
    int pauses = 0, resumes = 0;
    bus.Subscribe<GamePause>(&r, [&](const GamePause&, const std::string&) { ++pauses; });
    bus.Subscribe<GameResume>(&r, [&](const GameResume&, const std::string&) { ++resumes; });
    bus.Unsubscribe<GamePause>(&r);
    // r never subscribed to ScoreChange, so this must do nothing, neither fail nor touch the
    // subscription to GameResume.
    bus.Unsubscribe<ScoreChange>(&r);
    bus.Publish(GamePause{});
    bus.Publish(GameResume{});
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(resumes, 1);

    bus.UnsubscribeAll<GameResume>();
    bus.Publish(GameResume{});
    EXPECT_EQ(resumes, 1);
}

// Removals leave gaps that are closed later; the order of the rest must hold through both.
TEST(MessageBus, RemovalsKeepTheOrderOfTheRestBeforeAndAfterTheirGapsClose) {
    MessageBus& bus = MessageBus::Instance();
    // Made at full size and never grown, because the addresses of the elements are the keys; a
    // reallocation would change them and the later removals would miss.
    std::vector<Receiver> receivers(10);
    std::vector<int> calls;
    const auto subscribe = [&](int i) {
        // The handler outlives this call, so i is captured by value, while calls must be the
        // test's own list and is captured by reference.
        bus.Subscribe<GamePause>(&receivers[static_cast<std::size_t>(i)],
                                 [&calls, i](const GamePause&, const std::string&) { calls.push_back(i); });
    };
    const auto removeAndPublish = [&](std::initializer_list<int> removed) {
        for (int i : removed) {
            bus.Unsubscribe<GamePause>(&receivers[static_cast<std::size_t>(i)]);
        }
        // Cleared before the publish, so a result holds one delivery. The lambda returns a copy,
        // which later calls leave alone.
        calls.clear();
        bus.Publish(GamePause{});
        return calls;
    };
    for (int i = 0; i < 10; ++i) {
        subscribe(i);
    }
    // Two of the ten are gone, and the delivery has to step over their places.
    EXPECT_EQ(removeAndPublish({1, 3}), (std::vector<int>{0, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(removeAndPublish({4, 6, 7, 8}), (std::vector<int>{0, 2, 5, 9})); // the gaps close here
    // Receiver 3 was removed before, so it counts as new and joins at the end, after 9. Receiver 2
    // is still subscribed and stays second.
    subscribe(3);
    subscribe(2); // replaces in place
    EXPECT_EQ(removeAndPublish({}), (std::vector<int>{0, 2, 5, 9, 3}));
    EXPECT_EQ(removeAndPublish({0, 9}), (std::vector<int>{2, 5, 3}));
    bus.UnsubscribeAll<GamePause>();
}

TEST(MessageBus, RemovalsDuringDeliveryThatCloseTheGapsStillReachTheRestOnce) {
    MessageBus& bus = MessageBus::Instance();
    std::vector<Receiver> receivers(8);
    std::vector<int> calls;
    for (int i = 0; i < 8; ++i) {
        bus.Subscribe<GamePause>(
            &receivers[static_cast<std::size_t>(i)], [&, i](const GamePause&, const std::string&) {
                calls.push_back(i);
                // Receiver 2 removes five of the eight while its own delivery runs. 0 and 1 have
                // had their turn; 3, 4 and 5 have not and must not get one. After the gaps close,
                // the delivery still has to go on with 6 and 7, neither skipping them nor calling
                // anyone twice.
                if (i == 2) {
                    for (int gone : {0, 1, 3, 4, 5}) { // the ones called and not yet called
                        bus.Unsubscribe<GamePause>(&receivers[static_cast<std::size_t>(gone)]);
                    }
                }
            });
    }
    bus.Publish(GamePause{});
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 6, 7}));
    calls.clear();
    // Handler 2 tries the same five removals again here; they are gone already, so nothing
    // changes.
    bus.Publish(GamePause{});
    EXPECT_EQ(calls, (std::vector<int>{2, 6, 7}));
    bus.UnsubscribeAll<GamePause>();
}

TEST(MessageBus, NestedPublishRunsToItsEndBeforeTheOuterGoesOn) {
    MessageBus& bus = MessageBus::Instance();
    Receiver a, b, c, d;
    std::vector<std::string> calls;
    // Publishing from a handler is not queued: both score handlers run inside this call, and
    // pause-b gets its turn only after it returns.
    bus.Subscribe<GamePause>(&a, [&](const GamePause&, const std::string&) {
        calls.push_back("pause-a");
        bus.Publish(ScoreChange{});
    });
    bus.Subscribe<GamePause>(&b, [&](const GamePause&, const std::string&) { calls.push_back("pause-b"); });
    bus.Subscribe<ScoreChange>(&c,
                               [&](const ScoreChange&, const std::string&) { calls.push_back("score-c"); });
    bus.Subscribe<ScoreChange>(&d,
                               [&](const ScoreChange&, const std::string&) { calls.push_back("score-d"); });
    bus.Publish(GamePause{});
    EXPECT_EQ(calls, (std::vector<std::string>{"pause-a", "score-c", "score-d", "pause-b"}));
}

TEST(MessageBus, ChangesDuringDeliveryFollowTheSnapshotRules) {
    MessageBus& bus = MessageBus::Instance();
    Receiver a, b, late;
    std::vector<std::string> calls;
    // The first delivery covers a and b. late subscribes while it runs and so waits for the next
    // one, whereas b keeps its place and is called with the handler that stands there when its
    // turn comes.
    bus.Subscribe<GamePause>(&a, [&](const GamePause&, const std::string&) {
        calls.push_back("a");
        // Joins after this delivery; replaces b's handler before b's turn.
        bus.Subscribe<GamePause>(&late,
                                 [&](const GamePause&, const std::string&) { calls.push_back("late"); });
        bus.Subscribe<GamePause>(&b, [&](const GamePause&, const std::string&) { calls.push_back("b-new"); });
    });
    bus.Subscribe<GamePause>(&b, [&](const GamePause&, const std::string&) { calls.push_back("b-old"); });
    bus.Publish(GamePause{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b-new"}));

    calls.clear();
    // a subscribes late and b once more during this delivery. Both are known by now, so their
    // handlers are replaced in place and late still runs once.
    bus.Publish(GamePause{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b-new", "late"}));
}

TEST(MessageBus, UnsubscribingAnEarlierReceiverDuringDeliveryStillReachesTheRest) {
    MessageBus& bus = MessageBus::Instance();
    Receiver a, b, c, d;
    std::vector<std::string> calls;
    bus.Subscribe<GamePause>(&a, [&](const GamePause&, const std::string&) { calls.push_back("a"); });
    // By now a has run, and b removes the entry ahead of itself. A delivery that counted positions
    // in a shrinking list would find c in b's old place and pass over it.
    bus.Subscribe<GamePause>(&b, [&](const GamePause&, const std::string&) {
        calls.push_back("b");
        bus.Unsubscribe<GamePause>(&a); // shifts everyone after a
    });
    bus.Subscribe<GamePause>(&c, [&](const GamePause&, const std::string&) { calls.push_back("c"); });
    bus.Subscribe<GamePause>(&d, [&](const GamePause&, const std::string&) { calls.push_back("d"); });
    bus.Publish(GamePause{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(MessageBus, HandlerMayReplaceItselfWhileRunning) {
    MessageBus& bus = MessageBus::Instance();
    Receiver a;
    std::string seen;
    // The handler replaces itself and then reads its own capture, so the bus must keep the running
    // handler alive until it returns. With 64 characters the text is too long for the usual
    // in-place string buffer and lives on the heap, so an early destruction would leave it reading
    // freed memory.
    bus.Subscribe<TaskChange>(&a, [&, text = std::string(64, 'x')](const TaskChange&, const std::string&) {
        bus.Subscribe<TaskChange>(&a, [&](const TaskChange&, const std::string&) { seen = "second"; });
        seen = text; // the first handler's captures are still alive here
    });
    bus.Publish(TaskChange{});
    EXPECT_EQ(seen, std::string(64, 'x'));
    bus.Publish(TaskChange{});
    EXPECT_EQ(seen, "second");
}

TEST(MessageBus, FailingHandlerStopsTheDeliveryAndReachesThePublisher) {
    MessageBus& bus = MessageBus::Instance();
    Receiver a, b;
    int reachedB = 0;
    bus.Subscribe<GamePause>(&a,
                             [](const GamePause&, const std::string&) { throw std::runtime_error("boom"); });
    bus.Subscribe<GamePause>(&b, [&](const GamePause&, const std::string&) { ++reachedB; });
    // The exception leaves Publish unchanged and ends the delivery, so b, next in order, is not
    // called.
    EXPECT_THROW(bus.Publish(GamePause{}), std::runtime_error);
    EXPECT_EQ(reachedB, 0);
    // The scratch depth unwound: a later publish still works.
    bus.Unsubscribe<GamePause>(&a);
    bus.Publish(GamePause{});
    EXPECT_EQ(reachedB, 1);
}

} // namespace
} // namespace game
