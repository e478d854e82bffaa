#include "engine/core/Errors.h"
#include "engine/core/Host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> calls;

struct Late : Subsystem {
    void Update(float) override { calls.push_back("late update"); }
};

// Adds another subsystem from inside its own hook, as subsystems created on first use do.
struct Spawner : Subsystem {
    explicit Spawner(Host& host) : host(host) {}
    void Update(float) override {
        calls.push_back("spawner update");
        for (int i = 0; i < 64 && host.GetSubsystem<Late>() == nullptr; ++i) {
            host.AddSubsystem<Late>();
        }
    }
    Host& host;
};

TEST(Host, SubsystemsAddedDuringAHookRunFromTheNextHookOn) {
    calls.clear();
    Host host;
    host.AddSubsystem<Spawner>(host);
    host.Frame();
    host.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"spawner update", "late update", "spawner update", "late update"}));
}

TEST(Host, CurrentFollowsTheNewestHost) {
    EXPECT_EQ(Host::TryCurrent(), nullptr);
    EXPECT_THROW(Host::Current(), NullReferenceError);
    {
        Host outer;
        {
            Host inner;
            EXPECT_EQ(&Host::Current(), &inner);
        }
        EXPECT_EQ(&Host::Current(), &outer);
    }
    EXPECT_EQ(Host::TryCurrent(), nullptr);
}

} // namespace
} // namespace engine
