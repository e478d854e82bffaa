/*
 * Checks how CSV cells become model fields through a registered type name and a list that ties
 * header names to members. The fixture registers the test model before each test, which then
 * writes a small table and loads it either as one model per row or as a single model from name and
 * value columns. Bad cells, unsuitable field types and wrong type names must each fail with their
 * own kind of error, and cell errors must also name the file, line and column.
 */
#include "data/BaseAutoCSVReader.h"

#include "engine/core/Errors.h"
#include "support/CsvTestFiles.h"

#include <gtest/gtest.h>

namespace {

// Stands for a field type that the reader has no conversion for; an enum is enough, even when the
// cell spells one of its names.
enum class Mood { Calm, Angry };

// The starting values differ from what an empty cell gives, so a test can tell a field that was
// left alone from one that was filled: ratio stays 0.25 when the table has no such column.
struct ReaderTestModel {
    int32_t id = -1;
    std::string name = "unset";
    std::vector<float> speeds;
    game::BigNumber score;
    double ratio = 0.25;
    Mood mood = Mood::Calm;

    // The list is a local static, built on the first call and shared by later ones, so the
    // returned reference stays valid.
    static const game::CSVModelFields<ReaderTestModel>& Fields() {
        static const auto fields = game::CSVModelFields<ReaderTestModel>()
                                       .Field<&ReaderTestModel::id>("id")
                                       .Field<&ReaderTestModel::name>("name")
                                       .Field<&ReaderTestModel::speeds>("speeds")
                                       .Field<&ReaderTestModel::score>("score")
                                       .Field<&ReaderTestModel::ratio>("ratio")
                                       .Field<&ReaderTestModel::mood>("mood");
        return fields;
    }
};

// Has no fields; it exists to be registered under a second name, so that a known name can be asked
// for with the wrong model.
struct OtherModel {
    static const game::CSVModelFields<OtherModel>& Fields() {
        static const game::CSVModelFields<OtherModel> fields;
        return fields;
    }
};

class Reader : public game::BaseAutoCSVReader<ReaderTestModel> {};

constexpr const char* TypeName = "Tests.ReaderTestModel";

class BaseAutoCSVReaderTest : public testing::Test {
protected:
    // Runs before each test with the same name and model, so registering the same pair again has
    // to be accepted.
    void SetUp() override { game::CSVModelRegistry::Register<ReaderTestModel>(TypeName); }
    CsvTestFiles files;
    Reader reader;
};

} // namespace

TEST_F(BaseAutoCSVReaderTest, FillsFieldsNamedExactlyByHeaders) {
    // The row for id 8 has an empty cell in each other column: the list must come out empty and
    // the score zero, not fail.
    files.Write("models", "id,Name,name ,speeds,extra,score\n"
                          "note\n"
                          "7,Big,Bob,1.5#2,whatever,1.5#3\n"
                          "8,,,,,\n");
    const std::vector<ReaderTestModel> models = reader.RealLoadConfig(TypeName, "CSV/models");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].id, 7);
    EXPECT_EQ(models[0].name, "unset") << "'Name' and 'name ' are not 'name'";
    EXPECT_EQ(models[0].speeds, (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(models[0].score, game::BigNumber(1.5, 3));
    EXPECT_DOUBLE_EQ(models[0].ratio, 0.25) << "a field without a column keeps its constructor value";
    EXPECT_TRUE(models[1].speeds.empty());
    EXPECT_TRUE(models[1].score.IsZero());
}

TEST_F(BaseAutoCSVReaderTest, BadCellFailsWithItsKindAndPlace) {
    files.Write("models", "id,name,ratio\r\n-\r\n1,a,0.5\r\n2,b,half\r\n");
    try {
        reader.RealLoadConfig(TypeName, "CSV/models");
        FAIL() << "expected a FormatError";
    } catch (const engine::FormatError& error) {
        EXPECT_EQ(std::string(error.what()), "CSV/models line 4, column 'ratio': 'half' is not a number.");
    }
    // The number has the right form but is above the int32_t limit of 2147483647, which is
    // reported as an overflow and not as a format error.
    files.Write("models", "id,name\n-\n99999999999,a\n");
    EXPECT_THROW(reader.RealLoadConfig(TypeName, "CSV/models"), engine::OverflowError);
    files.Write("models", "id,score\n-\n1,lots\n");
    try {
        reader.RealLoadConfig(TypeName, "CSV/models");
        FAIL() << "expected a FormatError";
    } catch (const engine::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("CSV/models line 3, column 'score': "), std::string::npos)
            << error.what();
    }
}

TEST_F(BaseAutoCSVReaderTest, FieldOfAnUnsupportedTypeCannotBeAssigned) {
    files.Write("models", "id,mood\n-\n1,Angry\n");
    try {
        reader.RealLoadConfig(TypeName, "CSV/models");
        FAIL() << "expected an ArgumentError";
    } catch (const engine::ArgumentError& error) {
        EXPECT_NE(std::string(error.what()).find("CSV/models line 3, column 'mood'"), std::string::npos)
            << error.what();
    }
}

TEST_F(BaseAutoCSVReaderTest, TypeNameMustBeRegisteredForTheModel) {
    files.Write("models", "id\n-\n1\n");
    EXPECT_THROW(reader.RealLoadConfig("Tests.Nothing", "CSV/models"), engine::ArgumentError);
    game::CSVModelRegistry::Register<OtherModel>("Tests.Other");
    EXPECT_THROW(reader.RealLoadConfig("Tests.Other", "CSV/models"), engine::ArgumentError);
    EXPECT_THROW(reader.RealLoadConfig(TypeName, "CSV/missing"), engine::NullReferenceError);
}

TEST_F(BaseAutoCSVReaderTest, LoadsOneModelFromANameValueTable) {
    // Here each line sets one field of the same model. A name without a matching field is passed
    // over, and of the two id lines the last one stays.
    files.Write("settings", "field,value\n-\nid,3\nname,Ann<comma> B\nunknown,x\nid,4\n");
    const ReaderTestModel model = reader.RealLoadNative(TypeName, "CSV/settings", "field", "value");
    EXPECT_EQ(model.id, 4) << "later lines overwrite earlier ones";
    EXPECT_EQ(model.name, "Ann, B");
    EXPECT_THROW(reader.RealLoadNative(TypeName, "CSV/settings", "field", "nothing"), engine::ArgumentError);
}
