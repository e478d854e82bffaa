#pragma once

#include "data/CSVTable.h"

#include <span>
#include <string>
#include <string_view>

namespace game {

/// Reads the game's comma-separated text assets into tables of string records.
///
/// The dialect: LF, CR and CR LF all end lines; line 1 holds the headers, line 2 is ignored, data
/// lines follow; fields are split at every comma with no quoting (string cells write "<comma>").
class CSVLoader {
public:
    /// Loads and parses the text asset at `t_csv_path` ("CSV/balloons"); `NullReferenceError` when missing.
    static CSVTable LoadCSV(const std::string& t_csv_path);
    /// Parses a text the caller already holds; `t_name` is the path named in error messages.
    static CSVTable ParseCSV(std::string_view t_text, const std::string& t_name);
    /// Pairs each header with the field at its position; extra fields are ignored,
    /// missing ones fail with `OutOfRangeError`.
    static CSVRecord CreateRecord(std::span<const std::string> t_headers,
                                  std::span<const std::string_view> t_fields, int t_line = 0);

    /// Empty hook.
    static void Initialize() {}
    /// Empty hook.
    static void Execution() {}
};

} // namespace game
