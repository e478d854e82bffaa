/*
 * Checks how CSV text is split into records and how fields are looked up by header. The first line
 * left after trimming gives the headers, the second is thrown away, and each later line becomes a
 * record that knows its line number. Most tests parse literal text and compare whole records as
 * strings or search the error message for the place. One test goes through a file on disk, and the
 * last two look at single records, including one that outlives its table.
 */
#include "data/CSVLoader.h"

#include "engine/core/Errors.h"
#include "support/CsvTestFiles.h"

#include <gtest/gtest.h>

#include <optional>

using game::CSVLoader;
using game::CSVRecord;
using game::CSVTable;

namespace {

// Every record as header/field text, so two tables can be compared in one assertion.
std::vector<std::string> Dump(const CSVTable& table) {
    std::vector<std::string> rows;
    for (const CSVRecord& record : table.Records()) {
        rows.push_back(record.ToString());
    }
    return rows;
}

// Returns the message of an out-of-range error, or "no error" if parsing succeeds. An error of
// another kind is not caught and fails the calling test.
std::string ErrorOf(const std::string& text) {
    try {
        CSVLoader::ParseCSV(text, "CSV/test");
    } catch (const engine::OutOfRangeError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(CSVLoader, LineEndsOfEveryKindGiveTheSameRecords) {
    const std::vector<std::string> expected{" [id  7 ] [name  Bob ]", " [id  8 ] [name  Al ]"};
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string e = end;
        // The three line ends at the close must be trimmed away; left in, they would give empty
        // lines, which a table of two columns rejects.
        const std::string text = "id,name" + e + "note" + e + "7,Bob" + e + "8,Al" + e + e + e;
        const CSVTable table = CSVLoader::ParseCSV(text, "CSV/test");
        EXPECT_EQ(Dump(table), expected) << "line end " << testing::PrintToString(e);
        EXPECT_EQ(table.Headers(), (std::vector<std::string>{"id", "name"}));
    }
}

TEST(CSVLoader, SecondLineIsDiscardedWhateverItHolds) {
    // The discarded line has four fields under two headers, so its field count is not checked
    // either.
    EXPECT_EQ(Dump(CSVLoader::ParseCSV("id,name\n1,2,3,4\n7,Bob", "t")),
              (std::vector<std::string>{" [id  7 ] [name  Bob ]"}));
    EXPECT_TRUE(CSVLoader::ParseCSV("id,name\nanything", "t").Records().empty());
    EXPECT_TRUE(CSVLoader::ParseCSV("\r\n\r\nid,name\r\nnote\r\n\r\n", "t").Records().empty())
        << "line ends at both ends are trimmed";
}

TEST(CSVLoader, FewerThanTwoLinesFail) {
    // The last text has four line ends, but trimming leaves just the header line, which is one too
    // few.
    for (const char* text : {"", "id,name", "\n\nid,name\r\n"}) {
        EXPECT_THROW(CSVLoader::ParseCSV(text, "t"), engine::OutOfRangeError) << testing::PrintToString(text);
    }
}

TEST(CSVLoader, LineEndPairsCollapseBeforeSplitting) {
    // With LF ends one empty line is a CR pair and disappears; two of them leave an empty line.
    EXPECT_EQ(CSVLoader::ParseCSV("id,name\n-\n7,Bob\n\n8,Al", "t").Records().size(), 2u);
    EXPECT_NE(ErrorOf("id,name\n-\n7,Bob\n\n\n8,Al").find("line 5"), std::string::npos);
    // With CR LF ends every empty line stays.
    EXPECT_NE(ErrorOf("id,name\r\n-\r\n7,Bob\r\n\r\n8,Al").find("line 4"), std::string::npos);
}

TEST(CSVLoader, EmptyLineInsideAMultiColumnTableFailsNamingPlace) {
    // An empty line splits into one empty field. That satisfies "id", so "name" is the first
    // column found missing.
    const std::string message = ErrorOf("id,name\r\n-\r\n7,Bob\r\n\r\n8,Al\r\n");
    EXPECT_NE(message.find("CSV/test"), std::string::npos) << message;
    EXPECT_NE(message.find("line 4"), std::string::npos) << message;
    EXPECT_NE(message.find("column 'name'"), std::string::npos) << message;
    // A one-column table takes the empty line as an empty field.
    EXPECT_EQ(CSVLoader::ParseCSV("id\r\n-\r\n7\r\n\r\n8", "t").Records().size(), 3u);
}

TEST(CSVLoader, ShortLinesFailAndLongLinesKeepTheirFirstFields) {
    // The number in parentheses is the column's position counted from 1. The row "2,b" has two
    // fields, so the third column is the one reported.
    EXPECT_NE(ErrorOf("id,name,hp\n-\n1,a,5\n2,b\n").find("line 4, column 'hp' (3)"), std::string::npos);
    const CSVTable table = CSVLoader::ParseCSV("id,name\n-\n7,Bob,extra", "t");
    EXPECT_EQ(*table.GetRecord(0).GetField("name"), "Bob");
    EXPECT_EQ(table.GetRecord(0).ToString(), " [id  7 ] [name  Bob ]");
}

TEST(CSVLoader, FieldsAndHeadersAreTakenExactlyAsWritten) {
    // Spaces, a repeated header and an empty header are all kept. The trailing comma in the header
    // line makes a fourth column, so each row needs four fields as well.
    const CSVTable table = CSVLoader::ParseCSV("id,name ,id,\n-\n//7, Bob ,9,\n#x,,,", "t");
    EXPECT_EQ(table.Headers(), (std::vector<std::string>{"id", "name ", "id", ""}));
    const CSVRecord& first = table.GetRecord(0);
    EXPECT_EQ(*first.GetField("id"), "//7") << "the first column under a repeated header wins";
    EXPECT_EQ(*first.GetField("name "), " Bob ");
    // A lookup without the trailing space finds nothing and gives a null pointer, so callers must
    // test the result before using it.
    EXPECT_EQ(first.GetField("name"), nullptr);
    EXPECT_EQ(*table.GetRecord(1).GetField("id"), "#x") << "no comment lines";
    EXPECT_EQ(*table.GetRecord(1).GetField("name "), "");
    EXPECT_THROW(table.GetRecord(2), engine::OutOfRangeError);
}

TEST(CSVLoader, LoadsTextAssetsByPath) {
    CsvTestFiles files;
    files.Write("people", "id,name\r\n-\r\n7,Bob\r\n");
    const CSVTable table = CSVLoader::LoadCSV("CSV/people");
    EXPECT_EQ(Dump(table), (std::vector<std::string>{" [id  7 ] [name  Bob ]"}));
    EXPECT_EQ(table.GetRecord(0).Line(), 3);
    EXPECT_THROW(CSVLoader::LoadCSV("CSV/nobody"), engine::NullReferenceError);
}

TEST(CSVRecord, FirstFieldUnderAHeaderWins) {
    CSVRecord record;
    EXPECT_EQ(record.ToString(), "");
    record.AddField("id", "7");
    // Adding under a header that is already present changes nothing: the lookup and the text both
    // keep "7".
    record.AddField("id", "8");
    record.AddField("name", "Bob");
    EXPECT_EQ(*record.GetField("id"), "7");
    EXPECT_EQ(record.GetField("missing"), nullptr);
    EXPECT_EQ(record.ToString(), " [id  7 ] [name  Bob ]");
}

TEST(CSVRecord, RowsUnderARepeatedHeaderHoldTheFirstColumnAndOutliveTheirTable) {
    std::optional<CSVRecord> kept;
    {
        const CSVTable table = CSVLoader::ParseCSV("id,name,id\n-\n1,Bob,2\n3,Ann,4", "people");
        EXPECT_EQ(table.Headers(), (std::vector<std::string>{"id", "name", "id"}));
        EXPECT_EQ(table.GetRecord(1).ToString(), " [id  3 ] [name  Ann ]");
        // Copies the record out of the table, which is destroyed at the end of this scope; the
        // copy must still find its fields by header afterwards.
        kept = table.GetRecord(0);
    }
    EXPECT_EQ(*kept->GetField("id"), "1");
    EXPECT_EQ(*kept->GetField("name"), "Bob");
    // The copy also accepts a header that its table did not have, and puts it after the existing
    // ones.
    kept->AddField("rank", "5");
    EXPECT_EQ(kept->ToString(), " [id  1 ] [name  Bob ] [rank  5 ]");
}
