#pragma once

#include "data/CSVRecord.h"

#include <memory>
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
    void AddHeaders(const std::string& t_header);
    /// Replaces the headers with the header line's.
    void SetHeaders(std::vector<std::string> t_headers);
    /// Appends one record.
    void AddRecord(CSVRecord t_record) { m_records.push_back(std::move(t_record)); }
    /// The record at the zero-based position; `OutOfRangeError` past the end.
    const CSVRecord& GetRecord(int t_record_number) const;

    /// The column headers, untrimmed, duplicates included.
    const std::vector<std::string>& Headers() const { return m_header->Names(); }
    /// The headers as the records share them.
    const std::shared_ptr<const CSVHeader>& Header() const { return m_header; }
    /// The records in file order.
    const std::vector<CSVRecord>& Records() const { return m_records; }
    /// Where the table came from, for error messages.
    const std::string& Path() const { return m_path; }

    /// Empty hook.
    void Initialize() {}
    /// Empty hook.
    void Execution() {}

private:
    std::shared_ptr<const CSVHeader> m_header = std::make_shared<const CSVHeader>();
    std::vector<CSVRecord> m_records;
    std::string m_path;
};

} // namespace game
