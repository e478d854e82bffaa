#include "engine/platform/AndroidBridge.h"

#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Registered classes and recorded calls are static and outlive a test, so they are cleared both
// before and after each one.
class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { StaticResets::ResetAll(); }
    void TearDown() override { StaticResets::ResetAll(); }
};

TEST_F(AndroidBridgeTest, RecentCallsKeepTheLatestInOrderOnceFull) {
    JavaClassDefinition counter;
    counter.staticMethods["tick"] = [](JavaArgs args) -> JavaValue { return args[0]; };
    counter.staticMethods["tock"] = [](JavaArgs) -> JavaValue { return {}; };
    AndroidBridge::RegisterClass("test.Counter", counter);
    const AndroidJavaClass type("test.Counter");
    // Ten more than the log can hold, so the first ten calls must have been pushed out.
    const std::size_t calls = AndroidBridge::RecentCallLimit + 10;
    for (std::size_t i = 0; i < calls; ++i) {
        // The uneven pattern of one tock and two ticks gives a wrong starting point away: being
        // off by one or by ten calls would not match it.
        if (i % 3 == 0) {
            type.CallStatic("tock");
        } else {
            EXPECT_EQ(type.CallStatic<std::int64_t>("tick", static_cast<std::int64_t>(i)),
                      static_cast<std::int64_t>(i));
        }
    }
    const std::vector<std::string>& recent = AndroidBridge::RecentCalls();
    ASSERT_EQ(recent.size(), AndroidBridge::RecentCallLimit);
    for (std::size_t k = 0; k < recent.size(); ++k) {
        // Turns a place in the log into the number of the call: place 0 is call 10, and 10 % 3 =
        // 1, so it must be a tick.
        const std::size_t call = calls - recent.size() + k;
        EXPECT_EQ(recent[k], call % 3 == 0 ? "test.Counter.tock" : "test.Counter.tick") << k;
    }
}

TEST_F(AndroidBridgeTest, MethodsSeeTheCallersArguments) {
    JavaClassDefinition echo;
    std::vector<JavaValue> seen;
    echo.staticMethods["echo"] = [&seen](JavaArgs args) -> JavaValue {
        // Copies the arguments out, so that they can be checked after the call has returned.
        seen.assign(args.begin(), args.end());
        return {};
    };
    AndroidBridge::RegisterClass("test.Echo", echo);
    AndroidJavaClass("test.Echo").CallStatic("echo", "text", std::int64_t{7}, true);
    ASSERT_EQ(seen.size(), 3u);
    // std::get throws if another type is held, so these lines check the types as well as the
    // values.
    EXPECT_EQ(std::get<std::string>(seen[0]), "text");
    EXPECT_EQ(std::get<std::int64_t>(seen[1]), 7);
    EXPECT_TRUE(std::get<bool>(seen[2]));
    // A call without arguments must pass an empty list, which replaces the three values kept from
    // before.
    AndroidJavaClass("test.Echo").CallStatic("echo");
    EXPECT_TRUE(seen.empty());
}

} // namespace
} // namespace engine
