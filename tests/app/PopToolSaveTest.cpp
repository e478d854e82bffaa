#include "support/Command.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testsupport::RunPopTool;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PopToolSave, ImportDumpAndExportRoundTrip) {
    testsupport::TempDataDir data;
    const std::string dir = " --data-dir " + data.Path().string();
    const std::filesystem::path in = data.Path() / "in.json";
    const std::string profile = R"({"BaseJsonCollection`1":{"Coins":"1.5K","SessionToken":"tok-123","A":1},)"
                                R"("PlayerDataCollection":{"z":1,"a":2}})";
    std::ofstream(in) << profile;

    const auto imported = RunPopTool("save import " + in.string() + dir);
    ASSERT_EQ(imported.exitCode, 0) << imported.output;

    const auto dump = RunPopTool("save dump" + dir);
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_NE(dump.output.find("<redacted>"), std::string::npos) << dump.output;
    EXPECT_EQ(dump.output.find("tok-123"), std::string::npos) << "the token shows only with --reveal";
    EXPECT_NE(RunPopTool("save dump --reveal" + dir).output.find("tok-123"), std::string::npos);

    const std::filesystem::path out = data.Path() / "out.json";
    const auto exported = RunPopTool("save export " + out.string() + dir);
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    // Same members, same key order: the stored form kept what was imported.
    EXPECT_EQ(nlohmann::ordered_json::parse(ReadAll(out)).dump(),
              nlohmann::ordered_json::parse(profile).dump());
    EXPECT_EQ(std::filesystem::status(out).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST(PopToolSave, ImportRefusesUnknownCollectionsAndBadFiles) {
    testsupport::TempDataDir data;
    const std::string dir = " --data-dir " + data.Path().string();
    const std::filesystem::path in = data.Path() / "in.json";
    std::ofstream(in) << R"({"NoSuchCollection":{}})";
    const auto unknown = RunPopTool("save import " + in.string() + dir);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.output.find("NoSuchCollection"), std::string::npos) << unknown.output;

    std::ofstream(in, std::ios::trunc) << "not json";
    EXPECT_EQ(RunPopTool("save import " + in.string() + dir).exitCode, 1);
    EXPECT_EQ(RunPopTool("save import " + (data.Path() / "missing.json").string() + dir).exitCode, 1);
}

} // namespace
