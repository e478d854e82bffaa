/*
 * Tests the CSV reader that splits a file into rows of text cells and converts a cell only when
 * asked. The reader is a single shared object, so each load replaces the table left by the one
 * before.
 */
#include "data/CsvController.h"

#include "engine/core/Errors.h"
#include "support/CsvTestFiles.h"

#include <gtest/gtest.h>

using game::CsvController;

TEST(CsvController, SplitsEveryLineOfAFile) {
    CsvTestFiles files;
    // CR LF, a lone CR and a lone LF each end a row, which gives five rows; the empty line counts
    // as one with a single empty cell.
    files.Write("plain", "a,b\r\n 12 ,x\rlast,\n\nend");
    CsvController& csv = CsvController::GetInstance();
    csv.loadFile((files.root / "CSV").string(), "plain.csv");
    ASSERT_EQ(csv.arrayData.size(), 5u);
    EXPECT_EQ(csv.getString(0, 1), "b");
    // The cell is " 12 ", so number reading ignores the blanks around it.
    EXPECT_EQ(csv.getInt(1, 0), 12);
    EXPECT_EQ(csv.getString(2, 1), "");
    EXPECT_EQ(csv.arrayData[3], (std::vector<std::string>{""}));
    EXPECT_THROW(csv.getInt(1, 1), engine::FormatError);
    EXPECT_THROW(csv.getString(5, 0), engine::OutOfRangeError);
    EXPECT_THROW(csv.getString(0, 2), engine::OutOfRangeError);
    EXPECT_EQ(&CsvController::GetInstance(), &csv);
}

TEST(CsvController, UnopenableFileLeavesAnEmptyTable) {
    CsvTestFiles files;
    files.Write("plain", "a,b\n");
    CsvController& csv = CsvController::GetInstance();
    csv.loadFile((files.root / "CSV").string(), "plain.csv");
    // The good load before this one matters: it shows that a failed load clears the old rows.
    csv.loadFile((files.root / "CSV").string(), "missing.csv");
    EXPECT_TRUE(csv.arrayData.empty());
}
