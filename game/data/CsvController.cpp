/*
 * Holds one comma-separated file at a time as a table of strings and hands out single fields by
 * zero-based row and column. Loading replaces the table that the lookups read, so a load has to
 * come first. Integer lookups go through the text lookup and share its bounds check.
 */
#include "data/CsvController.h"

#include "data/TypeConverter.h"
#include "engine/core/Errors.h"
#include "engine/core/StaticResets.h"

#include <fstream>
#include <sstream>

namespace game {

std::unique_ptr<CsvController> CsvController::csv;

CsvController& CsvController::GetInstance() {
    if (!csv) {
        csv = std::make_unique<CsvController>();
        // Reached only when an instance was just created. After a reset the next call builds a
        // new, empty one, and references taken earlier no longer hold.
        engine::StaticResets::Register([] { csv.reset(); });
    }
    return *csv;
}

void CsvController::loadFile(const std::string& path, const std::string& fileName) {
    // Cleared before the open, so a failed load leaves no rows of the previous file.
    arrayData.clear();
    std::ifstream in(path + "//" + fileName, std::ios::binary);
    if (!in) {
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    // LF, CR and CR LF each end a line; a last line without an end still counts.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        const size_t lineEnd = end == std::string::npos ? text.size() : end;
        std::vector<std::string> fields;
        size_t fieldStart = start;
        while (true) {
            const size_t comma = text.find(',', fieldStart);
            // A comma past the line's end belongs to a later line. "a,,b" gives "a", "" and "b";
            // an empty line gives one empty field. Quotes have no special meaning.
            if (comma == std::string::npos || comma >= lineEnd) {
                fields.push_back(text.substr(fieldStart, lineEnd - fieldStart));
                break;
            }
            fields.push_back(text.substr(fieldStart, comma - fieldStart));
            fieldStart = comma + 1;
        }
        arrayData.push_back(std::move(fields));
        if (end == std::string::npos) {
            break;
        }
        start = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? end + 2 : end + 1;
    }
}

const std::string& CsvController::getString(int row, int col) const {
    // The row is tested before the column because the column test indexes that row, and rows may
    // differ in length.
    if (row < 0 || static_cast<size_t>(row) >= arrayData.size() || col < 0 ||
        static_cast<size_t>(col) >= arrayData[static_cast<size_t>(row)].size()) {
        throw engine::OutOfRangeError("No field at row " + std::to_string(row) + ", column " +
                                      std::to_string(col) + ".");
    }
    return arrayData[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

int CsvController::getInt(int row, int col) const {
    return TypeConverter::GetIntNum(getString(row, col));
}

} // namespace game
