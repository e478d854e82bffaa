/*
 * Checks that ParseJsonText reads valid JSON into the chosen json type and turns bad syntax,
 * overflowing numbers and too deep nesting into a FormatError that starts with the name of the
 * source.
 */
#include "engine/assets/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds depth arrays inside each other; depth 2 gives [[]].
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonText, ReadsOrderedAndPlainJson) {
    EXPECT_EQ(engine::ParseJsonText(R"({"a":[1,2]})", "t")["a"][1], 2);
    const auto ordered = engine::ParseJsonText<nlohmann::ordered_json>(R"({"z":1,"a":2})", "t");
    // The plain json type sorts its keys and would give "a" first.
    EXPECT_EQ(ordered.begin().key(), "z");
}

TEST(JsonText, RefusesWhatTheLibraryWouldThrowOrRecurseOn) {
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"{\"a\":", "is not valid JSON"},
        {"999.99e0000900090004000", "is not valid JSON"}, // number overflow: not a parse error in the library
        {Nested(engine::MaxJsonDepth + 1), "nests deeper than 256 levels"},
        {Nested(100000), "nests deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        try {
            engine::ParseJsonText(c.text, "Asset Config/X");
            // Cut to 40 characters, since the deepest case is 200000 long.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 40);
        } catch (const engine::FormatError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the very start of the message.
            EXPECT_EQ(message.rfind("Asset Config/X ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST(JsonText, AcceptsTheDeepestAllowedNesting) {
    EXPECT_TRUE(engine::ParseJsonText(Nested(engine::MaxJsonDepth), "t").is_array());
}

} // namespace
