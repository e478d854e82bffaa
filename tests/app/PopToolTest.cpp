/*
 * Runs the tool's table check and csv dump commands and compares their exit code and messages with
 * what is expected. The table check tests that need faults copy the shipped tables through
 * ToolFiles, break chosen cells, and look for messages naming the file, line and column. The edits
 * match exact text in the shipped tables, and the expected line numbers follow their layout, so
 * changing those tables can mean changing these tests. The dump tests write small tables of their
 * own into the same kind of folder.
 */
#include "support/Command.h"
#include "support/TempFolder.h"

#include <algorithm>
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
    ToolFiles() : root(folder.Path()) {
        // Copies without the recursive option, so only the files directly inside CSV come along.
        std::filesystem::copy(std::filesystem::path(POP_TEST_ASSETS_DIR) / "CSV", root / "CSV");
    }

    // Binary mode keeps line endings and a byte order mark exactly as the test gives them.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root / "CSV" / file, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(root / "CSV" / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Adds a line at the end; returns its line number.
    int Append(const std::string& file, const std::string& line) const {
        // The new line's number is the count of line ends before it plus one: after three complete
        // lines it is 4. This holds only while the file ends with a line end; otherwise the text
        // would join the last row.
        const std::string text = Read(file);
        Write(file, text + line + "\n");
        return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    }
    // Changes the first match only, so callers start the pattern with "\n" or add enough of the
    // row to hit the right one. If the text is not found, the assertion records a failure and
    // leaves this helper, but the calling test runs on with the table unbroken.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        Write(file, text.replace(at, from.size(), to));
    }

    // Declared before root because the constructor takes root from folder.Path().
    testsupport::TempFolder folder;
    std::filesystem::path root;
};

} // namespace

TEST(PopTool, TableCheckPassesOnTheShippedTables) {
    const ToolRun run = RunTool("table check " + std::string(POP_TEST_ASSETS_DIR));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The open bracket is matched only up to the counts, so adding a balloon kind or a skill to
    // the shipped tables means updating this text.
    EXPECT_NE(run.output.find("OK (6 balloon kinds, 8 skills"), std::string::npos) << run.output;
}

TEST(PopTool, TableCheckNamesEveryProblemWithFileAndLine) {
    ToolFiles files;
    // Five edits make eight problems. In this row '#' separates the entries, so "06" has no '@'
    // and "9@2" names a kind that does not exist: two. "05" is malformed and also leaves id 5
    // missing: two. The renamed card loses its old row and has no text under its new name: two.
    // The shortened range list and the renamed toast key give one each.
    files.Replace("missions.csv", "\n2,0@6#4@2,", "\n2,06#9@2,");
    files.Replace("missions.csv", "\n5,", "\n05,");
    files.Replace("skill_effects.csv", "1007_103,", "1007_999,");
    files.Replace("skills.csv", "1005,Magnet,105,,,,,2.5#1,,", "1005,Magnet,105,,,,,2.5,,");
    files.Replace("localization.csv", "\nTOAST_12,", "\nTOAST_twelve,");
    const std::string csv = (files.root / "CSV").string();

    const ToolRun run = RunTool("table check " + csv);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The messages may come in any order; the total at the end is what shows that nothing else was
    // reported.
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

// Keys the readers change ("<comma>"), repeated ids, a byte order mark and a misnamed key column are each
// named with file and line, and the check goes on past them.
TEST(PopTool, TableCheckNamesKeyProblems) {
    ToolFiles files;
    // The reader turns "<comma>" into a comma, so the message shows the key as 'A,B'. The row's
    // last field is left empty, which is the text reported as absent.
    const int commaKey = files.Append("localization.csv", "A<comma>B,a,a,a,a,a,a,");
    const int commaMission = files.Append("missions.csv", "1<comma>0,0@5,10,10#1");
    const int balloon = files.Append(
        "balloons.csv",
        "5,Crab,Armoured crab. Slowest of all; the heaviest hitter.,8,140,35,15,3,3.0,-0.02,0.8,0.012");
    const int card = files.Append("skill_effects.csv", "1001_101,3,Skills#Heart,Max health +{0}");
    files.Replace("skills.csv", "skill_id,", "Skill_ID,");
    // Comes after the append to the same file. The mark is three bytes with no line end, so the
    // line number taken earlier still holds.
    files.Write("balloons.csv", "\xEF\xBB\xBF" + files.Read("balloons.csv"));
    const std::string csv = (files.root / "CSV").string();

    const ToolRun run = RunTool("table check " + csv);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // "map::at" is the standard library's own wording when a map lookup fails. Seeing it would
    // mean the check ran into the absent key column instead of reporting it.
    EXPECT_EQ(run.output.find("map::at"), std::string::npos) << run.output;
    for (const std::string& expected : std::vector<std::string>{
             csv + "/localization.csv:" + std::to_string(commaKey) + ": key 'A,B' has no jp text",
             csv + "/missions.csv:" + std::to_string(commaMission) +
                 ": mission_id '1,0' is not a plain number",
             csv + "/balloons.csv:1: a byte order mark comes before the header, so its first column is not "
                   "'unit_id'",
             csv + "/balloons.csv:1: the header has no key column 'unit_id'",
             csv + "/skill_effects.csv:" + std::to_string(card) +
                 ": sfx_id '1001_101' repeats the row of line 3",
             csv + "/skills.csv:1: the header has no key column 'skill_id' (there is 'Skill_ID'",
         }) {
        EXPECT_NE(run.output.find(expected), std::string::npos) << "missing: " << expected << "\n"
                                                                << run.output;
    }
    // Without the mark, the repeated balloon kind is named too.
    files.Write("balloons.csv", files.Read("balloons.csv").substr(3));
    const ToolRun again = RunTool("table check " + csv);
    EXPECT_NE(again.output.find(csv + "/balloons.csv:" + std::to_string(balloon) +
                                ": unit_id '5' repeats the row of line 8"),
              std::string::npos)
        << again.output;
}

// Big-number cells past the documented range are refused at once, not summed for minutes.
TEST(PopTool, TableCheckRefusesNumbersPastTheirRange) {
    ToolFiles files;
    // Two ways to ask for an enormous number: a cell of a million digits, and a short cell whose
    // group index is 2147483647, the largest signed 32-bit integer. The output is cut to 2000
    // characters in failure messages in case it repeats the cell.
    files.Replace("balloons.csv", "hitter.,16,", "hitter.," + std::string(1000000, '9') + ",");
    files.Replace("missions.csv", "\n0,0@12,30,", "\n0,0@12,1#2147483647,");
    const ToolRun run = RunTool("table check " + files.root.string());
    EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find(
                  "CSV/balloons line 8, column 'scores': A number text of 1000000 characters is too long"),
              std::string::npos)
        << run.output.substr(0, 2000);
    EXPECT_NE(
        run.output.find("CSV/missions line 3, column 'pass_scores': '1#2147483647' names exponent group"),
        std::string::npos)
        << run.output.substr(0, 2000);
}

TEST(PopTool, TableCheckReportsATableThatDoesNotLoad) {
    ToolFiles files;
    // "2 5" begins with a valid digit, so a parser that stopped at the space would accept it as 2.
    // The removed table is a second fault, and both must be reported in one run.
    files.Replace("balloons.csv", "everything.,6,25,", "everything.,6,2 5,");
    std::filesystem::remove(files.root / "CSV" / "localization.csv");

    const ToolRun run = RunTool("table check " + files.root.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("CSV/balloons line 6, column 'hp_base': '2 5' is not a 64-bit integer."),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Text asset CSV/localization does not exist."), std::string::npos)
        << run.output;
}

TEST(PopTool, CsvDumpPrintsHeadersThenRecordsAsTheGameReadsThem) {
    ToolFiles files;
    // Each oddity has its trace in the output. The second line is not printed, "id" appears twice
    // and the first column wins (7, not 9), the fourth field is dropped, "<comma>" stays as
    // written, quotes are ordinary characters, and the blank last line gives no record.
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
    // The whole output is compared, so the valid row for 7 must not be printed before the error.
    EXPECT_EQ(bad.output, file + " line 4, column 'name' (2): the line has 1 fields for 2 headers.\n");
    EXPECT_EQ(RunTool("csv dump " + file + ".missing").exitCode, 1);
}
