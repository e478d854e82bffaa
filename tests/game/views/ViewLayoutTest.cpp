/*
 * Checks how a view's layout numbers are read from JSON and how a bad file is reported. The first
 * two tests build a `ViewLayout` from text in memory, together with a file name that serves only
 * for messages; the last goes through `ViewLayout::Load` with temporary asset files. Format errors
 * pass through one helper that turns them into text to search.
 */
#include "support/TempAssets.h"

#include "views/ViewLayout.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// The path `Load("TestView")` resolves to: the view's name between this folder and ".json".
const std::string File = "Tunables/Views/TestView.json";

/// The message of the `FormatError` that `read` throws, or a note that it threw none.
template <typename F> std::string FormatErrorOf(F read) {
    // Catches only `FormatError`; another exception type escapes and fails the test. The fallback
    // text contains none of the expected fragments, so a read that wrongly succeeds fails too.
    try {
        read();
    } catch (const engine::FormatError& error) {
        return error.what();
    }
    return "no FormatError";
}

TEST(ViewLayout, ReadsNumbersVectorsColoursAndSections) {
    const ViewLayout layout(nlohmann::json::parse(R"({"font": 52, "count": 3, "size": [300, 96],
        "punch": [0.2, 0.2, 0.2], "tint": [1, 0.5, 0, 1], "panel": {"anchor": [0.5, 1]}})"),
                            File);
    EXPECT_EQ(layout.Number("font"), 52.0f);
    EXPECT_EQ(layout.Int("count"), 3);
    EXPECT_EQ(layout.Vec2("size"), glm::vec2(300, 96));
    EXPECT_EQ(layout.Vec3("punch"), glm::vec3(0.2f));
    EXPECT_EQ(layout.Colour("tint"), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(layout.Section("panel").Vec2("anchor"), glm::vec2(0.5f, 1));
    EXPECT_TRUE(layout.Has("panel"));
    EXPECT_FALSE(layout.Has("colour"));
}

// A missing or wrong-typed member names the file and the member's place in it, so a tuner finds it.
TEST(ViewLayout, AMissingOrWrongTypedMemberNamesTheFileAndTheMember) {
    // Each member is wrong in its own way: text for a number, one element for two, 2.5 for a
    // count.
    const ViewLayout layout(nlohmann::json::parse(R"({"font": "big", "size": [300], "count": 2.5,
        "tint": [1, 1, "red", 1], "panel": {"size": [1, 2]}, "flat": 4})"),
                            File);
    struct Case {
        std::string member;
        std::function<void()> read;
        std::string expected;
    };
    // Reads inside a section must report the full path, as in "panel.anchor", since "anchor" alone
    // could belong to several sections.
    const Case cases[] = {
        {"missing", [&] { layout.Number("fontSize"); }, "fontSize is missing"},
        {"not a number", [&] { layout.Number("font"); }, "font must be a number"},
        {"short vector", [&] { layout.Vec2("size"); }, "size must be [x, y]"},
        {"fraction for a count", [&] { layout.Int("count"); }, "count must be a whole number"},
        {"text in a colour", [&] { layout.Colour("tint"); }, "tint must be a colour [r, g, b, a]"},
        {"missing in a section", [&] { layout.Section("panel").Vec2("anchor"); }, "panel.anchor is missing"},
        {"wrong type in a section", [&] { layout.Section("panel").Vec3("size"); },
         "panel.size must be [x, y, z]"},
        {"section not an object", [&] { layout.Section("flat"); }, "flat must be an object"},
    };
    for (const Case& c : cases) {
        const std::string message = FormatErrorOf(c.read);
        EXPECT_NE(message.find(File), std::string::npos) << c.member << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.member << ": " << message;
    }
}

TEST(ViewLayout, LoadsAWindowsFileAndNamesItWhenItIsMissingOrBroken) {
    testsupport::TempAssets assets;
    assets.WriteText(File, R"({"title": {"fontSize": 150}})");
    EXPECT_EQ(ViewLayout::Load("TestView").Section("title").Number("fontSize"), 150.0f);
    EXPECT_EQ(ViewLayout::Load("TestView").File(), File);

    // A missing file raises `IoError`, not `FormatError`, so the helper above does not fit here.
    try {
        ViewLayout::Load("NoSuchView");
        ADD_FAILURE() << "a missing layout file loaded";
    } catch (const engine::IoError& error) {
        EXPECT_NE(std::string(error.what()).find("Tunables/Views/NoSuchView.json"), std::string::npos)
            << error.what();
    }
    // Overwrites the file loaded above, so `Load` has to read it afresh. This text is cut off; the
    // next one is valid JSON, but an array.
    assets.WriteText(File, R"({"title": )");
    EXPECT_NE(FormatErrorOf([] { ViewLayout::Load("TestView"); }).find(File), std::string::npos);
    assets.WriteText(File, "[1, 2]");
    EXPECT_NE(FormatErrorOf([] { ViewLayout::Load("TestView"); }).find("must hold a JSON object"),
              std::string::npos);
}

} // namespace
} // namespace game
