/*
 * Checks how a run of equal log messages is shortened on stderr while listeners still hear each
 * one, by capturing stderr around the calls and comparing the whole text.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Counts matches that do not overlap, as each search resumes behind the last match. The part must
// not be empty, or the search would not advance.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(Log, AMessageRepeatedInARowIsEchoedOnceThenCountedAtEachTenfold) {
    int reported = 0;
    const auto token = Log::MessageLogged().Add([&](LogType, const std::string&) { ++reported; });
    testing::internal::CaptureStderr();
    for (int i = 0; i < 123; ++i) {
        Log::Error("Cannot read the material Grass");
    }
    Log::Warning("Something else");
    Log::Warning("Something else");
    Log::Info("The end");
    const std::string echoed = testing::internal::GetCapturedStderr();
    Log::MessageLogged().Remove(token);

    // 123 errors, 2 warnings and 1 info make 126.
    EXPECT_EQ(reported, 126) << "every message still reaches the listeners";
    EXPECT_EQ(echoed, "[error] Cannot read the material Grass\n"
                      "[error] Cannot read the material Grass (10 times so far)\n"
                      "[error] Cannot read the material Grass (100 times so far)\n"
                      "[error] (the last message came 123 times in a row)\n"
                      "[warning] Something else\n"
                      "[warning] (the last message came 2 times in a row)\n"
                      "[info] The end\n");
    // The repeat notices go on with a space after "Grass", so only the first echo matches.
    EXPECT_EQ(Occurrences(echoed, "Grass\n"), 1);
}

} // namespace
} // namespace engine
