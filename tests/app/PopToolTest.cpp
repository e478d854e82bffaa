/*
 * Runs pop-tool's "table check" and "csv dump" as separate processes and compares exit codes and
 * messages. The shipped tables are checked as they are; tests that need faults edit a temporary
 * copy held by ToolFiles, or write a small table into it, and then point the tool at that folder.
 * Expected messages carry exact line numbers and counts, so a change to the shipped tables can
 * require changes here.
 */
#include "support/Command.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ToolRun = testsupport::CommandResult;

ToolRun RunTool(const std::string& arguments) {
    return testsupport::RunPopTool(arguments);
}

// A copy of the shipped tables in a folder of the test's own, to break on purpose.
class ToolFiles {
public:
    // Copying a folder without the recursive option takes the files directly in it and not those
    // of subfolders. The root path is set from the temporary folder first, so the target's parent
    // exists.
    ToolFiles() : root(folder.Path()) {
        std::filesystem::copy(std::filesystem::path(POP_TEST_ASSETS_DIR) / "CSV", root / "CSV");
    }

    // Binary mode writes line ends exactly as given, which matters for the test that mixes in
    // carriage returns.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root / "CSV" / file, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(root / "CSV" / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Changes the first match only. A leading line break in the searched text ties the match to
    // the start of a row, so "\n5," cannot hit a 5 elsewhere. When the text is missing, the
    // assertion records a failure and leaves this method, not the test that called it.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        Write(file, text.replace(at, from.size(), to));
    }

    // Has to stay above root, which is initialised from it; members are built in the order they
    // are declared.
    testsupport::TempFolder folder;
    std::filesystem::path root;
};

} // namespace

TEST(PopTool, TableCheckPassesOnTheShippedTables) {
    const ToolRun run = RunTool("table check " + std::string(POP_TEST_ASSETS_DIR));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("OK (6 balloon kinds, 8 skills"), std::string::npos) << run.output;
}

// Five edits give eight problems. The first breaks two wave entries. The second makes mission 5
// unreadable and so leaves a gap in the ids. The third removes card row 1007_103 and adds
// 1007_999, which has no description text. The last two give one problem each.
TEST(PopTool, TableCheckNamesEveryProblemWithFileAndLine) {
    ToolFiles files;
    files.Replace("missions.csv", "\n2,0@6#4@2,", "\n2,06#9@2,");
    files.Replace("missions.csv", "\n5,", "\n05,");
    files.Replace("skill_effects.csv", "1007_103,", "1007_999,");
    files.Replace("skills.csv", "1005,Magnet,105,,,,,2.5#1,,", "1005,Magnet,105,,,,,2.5,,");
    files.Replace("localization.csv", "\nTOAST_12,", "\nTOAST_twelve,");
    const std::string csv = (files.root / "CSV").string();

    // This run passes the CSV folder itself, while the other table checks pass its parent; the
    // tool accepts both.
    const ToolRun run = RunTool("table check " + csv);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The order of the messages is not checked. The last entry, with the total, is what catches an
    // extra problem nobody expected.
    for (const std::string& expected : std::vector<std::string>{
             csv + "/missions.csv:5: wave entry '06' is not kind@count",
             csv + "/missions.csv:5: wave entry '9@2' names balloon kind 9, which has no row in CSV/balloons",
             csv + "/missions.csv:8: mission_id '05' is not a plain number",
             csv + "/missions.csv: mission ids must run from 0 without gaps; '5' is missing",
             csv + "/skill_effects.csv: no card row '1007_103'",
             csv + "/skills.csv:7: skill 1005 uses dimension 105 but its 'range' list has fewer than two",
             csv + "/localization.csv: no text for key 'TOAST_12'",
             csv + "/localization.csv: no text for key 'SKILL_DESC_1007_999'",
             "table check: 8 problem(s)",
         }) {
        EXPECT_NE(run.output.find(expected), std::string::npos) << "missing: " << expected << "\n"
                                                                << run.output;
    }
}

// Both faults have to appear in a single run: a table that fails to load must not hide the next
// one.
TEST(PopTool, TableCheckReportsATableThatDoesNotLoad) {
    ToolFiles files;
    files.Replace("balloons.csv", "everything.,3,45,", "everything.,3,4 5,");
    std::filesystem::remove(files.root / "CSV" / "localization.csv");

    const ToolRun run = RunTool("table check " + files.root.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("CSV/balloons line 6, column 'hp_base': '4 5' is not a 64-bit integer."),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Text asset CSV/localization does not exist."), std::string::npos)
        << run.output;
}

TEST(PopTool, CsvDumpPrintsHeadersThenRecordsAsTheGameReadsThem) {
    ToolFiles files;
    // One small table holds many edge cases. The second line is skipped, as is the blank last one.
    // With the header id given twice the first value wins, so 7 stays and 9 is dropped, and the
    // extra field goes too. The text <comma> is not turned into a comma, and quotes are ordinary
    // characters.
    files.Write("people.csv", "id,name,id\r\nnote\r\n7,Bob<comma> Jr,9,extra\r\n8,\"Al\",\r\n\r\n");
    const ToolRun run = RunTool("csv dump " + (files.root / "CSV" / "people.csv").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "[\"id\",\"name\",\"id\"]\n"
                          "{\"id\":\"7\",\"name\":\"Bob<comma> Jr\"}\n"
                          "{\"id\":\"8\",\"name\":\"\\\"Al\\\"\"}\n");
}

TEST(PopTool, CsvDumpFailsOnATableThatDoesNotLoad) {
    ToolFiles files;
    files.Write("short.csv", "id,name\n-\n7,Bob\n8\n");
    const std::string file = (files.root / "CSV" / "short.csv").string();
    const ToolRun bad = RunTool("csv dump " + file);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.output, file + " line 4, column 'name' (2): the line has 1 fields for 2 headers.\n");
    EXPECT_EQ(RunTool("csv dump " + file + ".missing").exitCode, 1);
}
