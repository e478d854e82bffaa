#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, RunsHandlersInOrderOfAddingUntilRemoved) {
    Event<int> event;
    std::vector<std::string> calls;
    const auto a = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const auto b = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    event.Remove(b);
    event.Remove(b);
    event.Remove(12345);
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(event.Count(), 2u);
    event.Remove(a);
    event.Clear();
    EXPECT_TRUE(event.Empty());
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 5u);
}

// A call runs the handlers present when it started; what they add or remove counts from the next call.
// The running handler's own state must survive its removal and the additions (ASan checks).
TEST(Event, HandlersChangingTheListDuringACallTakeEffectNextCall) {
    Event<> event;
    std::vector<std::string> calls;
    Event<>::Token self = 0;
    Event<>::Token later = 0;
    bool nested = false;
    self = event.Add([&, name = std::string("first, with a name too long for the small buffer")] {
        calls.push_back("first");
        event.Remove(later);
        event.Remove(self);
        for (int i = 0; i < 100; ++i) {
            event.Add([&calls, i] { calls.push_back("added" + std::to_string(i)); });
        }
        EXPECT_EQ(event.Count(), 100u);
        if (!nested) {
            nested = true;
            event.Invoke(); // sees the changes made so far: the removals and the additions
        }
        calls.push_back(name.substr(0, 5)); // still alive after removing itself
    });
    later = event.Add([&] { calls.push_back("later"); });

    event.Invoke();
    ASSERT_GE(calls.size(), 103u);
    EXPECT_EQ(calls[0], "first");
    EXPECT_EQ(calls[1], "added0") << "the nested call runs what was added before it";
    EXPECT_EQ(calls[100], "added99");
    EXPECT_EQ(calls[101], "first");
    EXPECT_EQ(calls[102], "later") << "the outer call still runs the handler removed during it";
    EXPECT_EQ(calls.size(), 103u);

    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls.size(), 100u);
    EXPECT_EQ(calls.front(), "added0");
}

TEST(Event, AThrowingHandlerLeavesTheListUsable) {
    Event<> event;
    int runs = 0;
    Event<>::Token thrower = 0;
    thrower = event.Add([&] {
        event.Remove(thrower);
        throw std::runtime_error("handler failed");
    });
    event.Add([&] { ++runs; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    event.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
} // namespace engine
