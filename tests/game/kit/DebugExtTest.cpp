/*
 * Checks that Config, Ads and Temp messages reach the info log in call order with their category
 * in brackets, while Network messages are dropped.
 */
#include "kit/DebugExt.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DebugExt, RoutesByCategoryAndDiscardsNetwork) {
    testsupport::LogCapture log;
    DebugExt::Network("token=secret");
    DebugExt::Config("loaded");
    DebugExt::Ads("shown");
    DebugExt::Temp("probe");
    EXPECT_EQ(log.Messages(engine::LogType::Info),
              (std::vector<std::string>{"[Config] loaded", "[Ads] shown", "[Temp] probe"}));
    EXPECT_FALSE(log.Contains("secret"));
}

} // namespace
} // namespace game
