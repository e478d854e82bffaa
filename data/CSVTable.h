#pragma once

#include "data/CSVRecord.h"

#include <string>
#include <vector>

namespace game {

/// One parsed table: its headers in header-line order and one record per data line.
class CSVTable {
public:
    CSVTable() = default;
    /// An empty table read from `t_path` (the resource path or file name named in error messages).
    explicit CSVTable(std::string t_path) : m_path(std::move(t_path)) {}

    /// Appends one header.
    void AddHeaders(const std::string& t_header) { m_headers.push_back(t_header); }
    /// Appends one record.
    void AddRecord(CSVRecord t_record) { m_records.push_back(std::move(t_record)); }
    /// The record at the zero-based position; `OutOfRangeError` past the end.
    const CSVRecord& GetRecord(int t_record_number) const;

    /// The column headers, untrimmed, duplicates included.
    const std::vector<std::string>& Headers() const { return m_headers; }
    /// The records in file order.
    const std::vector<CSVRecord>& Records() const { return m_records; }
    /// Where the table came from, for error messages.
    const std::string& Path() const { return m_path; }

    /// Empty hook.
    void Initialize() {}
    /// Empty hook.
    void Execution() {}

private:
    std::vector<std::string> m_headers;
    std::vector<CSVRecord> m_records;
    std::string m_path;
};

} // namespace game
