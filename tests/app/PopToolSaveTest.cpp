/*
 * Runs the tool's save commands as a user would at a shell and judges them by exit code, printed
 * text and the files left on disk. Most tests import GoodSave into a fresh SaveFolder, run a
 * command that should be refused or change something, then dump or export the store and compare it
 * with the state before. RunPopTool serves the plain calls; RunShell is for those that need
 * another key, a redirected output or a second program. The input files lie in the same folder as
 * the store, so a test that lists the folder has to write them before its first listing.
 */
#include "support/Command.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using testsupport::RunPopTool;
using testsupport::RunShell;

// The key the tests' assets give, and another valid one.
const std::string OtherKey = "POP_SAVE_KEY=0123456789abcdef0123456789abcdef ";

// One test's data folder with the commands run against it. The member order matters: dir is built
// from data.Path(), so data has to be declared, and so constructed, first.
struct SaveFolder {
    testsupport::TempDataDir data;
    // Begins with a space so that it can be appended straight to a command or a file name.
    std::string dir = " --data-dir " + data.Path().string();

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the caller hands the path to the tool.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = data.Path() / name;
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }
    // Each call overwrites the same in.json, so a test can import many texts in turn without
    // changing which files the folder holds. The flags go last and need their own leading space.
    testsupport::CommandResult Import(const std::string& text, const std::string& flags = "") const {
        return RunPopTool("save import " + Write("in.json", text).string() + dir + flags);
    }
    // Drops the exit code, so a failed dump comes back as its error text. Tests that compare
    // against an earlier dump first check that it holds "1.5K", or two equal failures would pass
    // as an unchanged store.
    std::string Dump() const { return RunPopTool("save dump" + dir).output; }
};

// "1.5K" and "tok-123" are the marks later tests search for. It fills two collections, so damaging
// one still leaves one to export.
const std::string GoodSave = R"({"BaseJsonCollection`1":{"Coins":"1.5K","SessionToken":"tok-123"},)"
                             R"("PlayerDataCollection":{"best":"7"}})";

// A file that cannot be opened reads as an empty string, which then fails the caller's search or
// JSON parse.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PopToolSave, ImportDumpAndExportRoundTrip) {
    testsupport::TempDataDir data;
    const std::string dir = " --data-dir " + data.Path().string();
    const std::filesystem::path in = data.Path() / "in.json";
    // The keys are out of alphabetical order on purpose ("Coins" before "A", "z" before "a"), so a
    // store or export that sorted them would fail the comparison at the end.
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
    // Masks out the one bit that would let other users read the file, since the export holds the
    // token in clear.
    EXPECT_EQ(std::filesystem::status(out).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

// Three failures share exit code 1: a collection name the tool does not know, a text that is not
// JSON, and a file that is not there. The first must also name the collection, so that the user
// can find it.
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

// Nothing is written unless the whole file passes: nesting, models and names are checked first, and the
// collections are then committed together.
TEST(PopToolSave, ImportIsAllOrNothing) {
    SaveFolder folder;
    ASSERT_EQ(folder.Import(GoodSave).exitCode, 0);
    const std::string before = folder.Dump();
    ASSERT_NE(before.find("1.5K"), std::string::npos) << before;

    // The brackets balance, so the text is refused for its depth of 100000 and not for being cut
    // short.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Four of the cases put a valid "Coins":"9K" beside the fault; had it been committed, the dump
    // would show 9K in place of 1.5K. The last case, 1e999, follows the JSON number grammar but is
    // past the range of a double, and is reported as invalid JSON.
    struct Case {
        std::string file;
        std::string reason;
    } cases[] = {
        {R"({"BaseJsonCollection`1":{"Coins":"9K"},"PlayerDataCollection":)" + deep + "}", "nests deeper"},
        {R"({"BaseJsonCollection`1":{"Coins":"9K"},"AdjustDataCollection":{"a":[1]}})",
         "\"a\" must be a text"},
        {R"({"BaseJsonCollection`1":{"Coins":[1,2]}})", "\"Coins\""},
        {R"({"BaseJsonCollection`1":{"Coins":")" + std::string(5000, '9') + R"("}})", "\"Coins\""},
        {R"({"BaseJsonCollection`1":{"Coins":"9K","GameLv":"x"}})", "\"GameLv\""},
        {R"({"BaseJsonCollection`1":{"Coins":"9K"},"PlayerDataCollection":[]})", "must be a JSON object"},
        {R"({"BaseJsonCollection`1":{"n":1e999}})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        const auto result = folder.Import(c.file);
        EXPECT_EQ(result.exitCode, 1) << c.reason;
        EXPECT_NE(result.output.find(c.reason), std::string::npos) << result.output.substr(0, 400);
        // Compares the whole dump, so a change to a collection the case does not mention is caught
        // as well.
        EXPECT_EQ(folder.Dump(), before) << c.reason;
    }
    // 5 << 20 is 5242880 characters in one otherwise acceptable text, so only the size can be the
    // reason for the refusal.
    const auto huge = folder.Import(R"({"PlayerDataCollection":{"a":")" + std::string(5 << 20, 'x') + "\"}}");
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_NE(huge.output.find("at most"), std::string::npos) << huge.output;
}

// Every value is checked against the type the game reads it as, by the check the start's load uses: a
// value refused here would otherwise lock the next start out or be read as something else.
TEST(PopToolSave, ValuesTheGameCannotReadAreRefusedAndNothingIsImported) {
    SaveFolder folder;
    ASSERT_EQ(folder.Import(GoodSave).exitCode, 0);
    const std::string before = folder.Dump();
    // The value is JSON source pasted in as it stands: "[]" is an array, while a text brings its
    // own quotes, as in R"("soon")".
    struct Case {
        std::string collection;
        std::string key;
        std::string value;
    };
    // 3 << 20 gives 3145728 sevens, a text made only of digits whose length is the problem. It is
    // also why the trace and the failure messages below are cut short.
    const std::string digits = "\"" + std::string(3 << 20, '7') + "\"";
    const std::vector<Case> cases{
        {"PlayerDataCollection", "BestScore", R"("1e400")"},
        {"PlayerDataCollection", "BestScore", R"("")"},
        {"PlayerDataCollection", "BestScore", "[]"},
        {"PlayerDataCollection", "BestScore", "{}"},
        {"PlayerDataCollection", "BestScore", "null"},
        {"PlayerDataCollection", "BestScore", "true"},
        {"PlayerDataCollection", "BestScore", R"("NaN")"},
        {"PlayerDataCollection", "BestScore", R"("7\u0000")"},
        {"PlayerDataCollection", "BestScore", digits},
        {"BaseJsonCollection`1", "Coins", R"("1e400")"},
        {"BaseJsonCollection`1", "GameLv", "[]"},
        {"BaseJsonCollection`1", "GameLv", "4294967296"},
        {"BaseJsonCollection`1", "GameLv", "null"},
        {"BaseJsonCollection`1", "OfflineTimestamp", R"("soon")"},
        {"BaseJsonCollection`1", "MusicOn", R"("maybe")"},
        {"BaseJsonCollection`1", "NetworkCountry", R"({"a":1})"},
        {"AdjustDataCollection", "adid", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collection + " " + c.key + " " + c.value.substr(0, 20));
        // A good change beside the bad value: it must not be imported either.
        const auto result = folder.Import(R"({"BaseJsonCollection`1":{"Coins":"9K"},")" + c.collection +
                                          R"(":{")" + c.key + R"(":)" + c.value + "}}");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.output.find(c.collection), std::string::npos) << result.output.substr(0, 400);
        EXPECT_NE(result.output.find("\"" + c.key + "\""), std::string::npos) << result.output.substr(0, 400);
        // A refusal that printed the value would exceed this by far in the case with three million
        // digits.
        EXPECT_LT(result.output.size(), 1000u) << "the value is not echoed";
        EXPECT_EQ(folder.Dump(), before);
    }
    // The same key takes a well-formed number, so the refusals above were about the values and not
    // about BestScore itself.
    const auto good = folder.Import(R"({"PlayerDataCollection":{"BestScore":"12.5K"}})");
    EXPECT_EQ(good.exitCode, 0) << good.output;
}

TEST(PopToolSave, AKeyThatCannotReadTheStoreIsRefusedUnlessForced) {
    SaveFolder folder;
    ASSERT_EQ(folder.Import(GoodSave).exitCode, 0);
    // The file names only PlayerDataCollection, yet the refusal below is about
    // BaseJsonCollection`1: the key is tried on what is already stored, not just on what the
    // import would replace.
    const std::string in = folder.Write("other.json", R"({"PlayerDataCollection":{"best":"9"}})").string();

    // The assignment in front of the command sets the key for that one process, so folder.Dump()
    // further down still runs with the usual key.
    const auto refused = RunShell(OtherKey + POP_TOOL_PATH + " save import " + in + folder.dir + " 2>&1");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("cannot read the stored BaseJsonCollection`1"), std::string::npos)
        << refused.output;
    EXPECT_NE(folder.Dump().find("1.5K"), std::string::npos) << "the old key still reads everything";

    const auto forced =
        RunShell(OtherKey + POP_TOOL_PATH + " save import --force " + in + folder.dir + " 2>&1");
    ASSERT_EQ(forced.exitCode, 0) << forced.output;
    const auto dump = RunShell(OtherKey + POP_TOOL_PATH + " save dump" + folder.dir + " 2>&1");
    EXPECT_EQ(dump.exitCode, 0) << "the new key reads the whole store: " << dump.output;
    // The forced import replaced the stored "7" with "9", and the new key reads it back.
    EXPECT_NE(dump.output.find(R"({"best":"9"})"), std::string::npos) << dump.output;
    EXPECT_NE(dump.output.find("(kept unreadable)"), std::string::npos) << "the old texts are kept";
}

TEST(PopToolSave, ExportReplacesAFileWithAPrivateOneAndCanSkipUnreadableCollections) {
    SaveFolder folder;
    ASSERT_EQ(folder.Import(GoodSave).exitCode, 0);
    const std::filesystem::path out = folder.Write("out.json", "old");
    // Opens the old file to everyone first. An export that wrote into it in place would keep these
    // permissions, and the check for owner read and write alone would fail.
    std::filesystem::permissions(out, std::filesystem::perms::all);
    ASSERT_EQ(RunPopTool("save export " + out.string() + folder.dir).exitCode, 0);
    EXPECT_EQ(std::filesystem::status(out).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_NE(ReadAll(out).find("tok-123"), std::string::npos);

    // Smash one stored collection.
    const std::string store = (folder.data.Path() / "prefs.sqlite3").string();
    // Overwrites the value of the first row by key, using the sqlite3 program, which has to be on
    // the path. The ordering makes the choice of row the same on each run.
    ASSERT_EQ(RunShell("sqlite3 " + store +
                       " \"UPDATE prefs SET value='AAAA' WHERE key=(SELECT key FROM prefs " +
                       "ORDER BY key LIMIT 1)\"")
                  .exitCode,
              0);
    const auto refused = RunPopTool("save export " + out.string() + folder.dir);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("--skip-unreadable"), std::string::npos) << refused.output;
    EXPECT_NE(ReadAll(out).find("tok-123"), std::string::npos) << "a refused export leaves the old file";

    const auto skipped = RunPopTool("save export --skip-unreadable " + out.string() + folder.dir);
    ASSERT_EQ(skipped.exitCode, 0) << skipped.output;
    EXPECT_NE(skipped.output.find("skipped"), std::string::npos) << skipped.output;
    // Two collections were stored and one was damaged, so exactly one remains in the export.
    EXPECT_EQ(nlohmann::json::parse(ReadAll(out)).size(), 1u) << ReadAll(out);
    // Looks for leftovers named after the target with a further suffix. The finished out.json has
    // no dot after its name and so does not match.
    for (const auto& entry : std::filesystem::directory_iterator(folder.data.Path())) {
        EXPECT_EQ(entry.path().string().find("out.json."), std::string::npos)
            << "left behind: " << entry.path();
    }
}

// Dump and export open the store read-only: the data folder is left exactly as it was (no journal files,
// no new folder), and a store closed cleanly is read without any lock file.
TEST(PopToolSave, ReadingCommandsLeaveTheDataFolderAsItWas) {
    SaveFolder folder;
    ASSERT_EQ(folder.Import(GoodSave).exitCode, 0);
    const std::filesystem::path data = folder.data.Path();
    // One line per entry with name and size, so a file that grew shows up as well as one that was
    // added. Entries that are not regular files count as size 0.
    const auto listing = [&] {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            names += entry.path().filename().string() + " " +
                     std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + "\n";
        }
        return names;
    };
    // Lies outside the data folder, or the export's own result would change the listing. The
    // process id keeps runs at the same time from sharing the file.
    const std::string out = "/tmp/pop-export-" + std::to_string(getpid()) + ".json";
    const std::string before = listing();
    // The time catches a rewrite that leaves the size as it was, which the listing would miss.
    const auto modified = std::filesystem::last_write_time(data / "prefs.sqlite3");
    EXPECT_NE(folder.Dump().find("1.5K"), std::string::npos);
    EXPECT_EQ(RunPopTool("save export " + out + folder.dir).exitCode, 0);
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(std::filesystem::last_write_time(data / "prefs.sqlite3"), modified);
    std::filesystem::remove(out);

    const std::filesystem::path missing = data / "missing";
    // A folder that does not exist counts as an empty store and succeeds, whereas a path to a
    // regular file, tried further down, is an error.
    const auto empty = RunPopTool("save dump --data-dir " + missing.string());
    EXPECT_EQ(empty.exitCode, 0) << empty.output;
    EXPECT_NE(empty.output.find("(not stored)"), std::string::npos) << empty.output;
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a read-only command created the data folder";
    const auto file = RunPopTool("save dump --data-dir " + (data / "prefs.sqlite3").string());
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_NE(file.output.find("is not a folder"), std::string::npos) << file.output;
}

TEST(PopToolSave, FailedWritesAreErrors) {
    SaveFolder folder;
    ASSERT_EQ(folder.Import(GoodSave).exitCode, 0);
    // On Linux /dev/full opens normally but fails each write for lack of space. Buffered output
    // may meet that error only when it is flushed, so the tool has to check its output before it
    // reports success. The error text is discarded here, leaving the exit code as the only
    // evidence.
    EXPECT_NE(RunShell(std::string(POP_TOOL_PATH) + " save dump" + folder.dir + " > /dev/full 2>/dev/null")
                  .exitCode,
              0);
    const auto exported = RunPopTool("save export /dev/full" + folder.dir);
    EXPECT_NE(exported.exitCode, 0);
    EXPECT_NE(exported.output.find("/dev/full"), std::string::npos) << exported.output;
}

} // namespace
