#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

/// One data line of a table: header → field text, in the order the fields were added.
class CSVRecord {
public:
    CSVRecord() = default;
    /// A record read from line `t_line` of its file (1-based; 0 when it came from no file).
    explicit CSVRecord(int t_line) : m_line(t_line) {}

    /// Stores the field unless the header is already present (the first field under a header wins).
    void AddField(const std::string& t_header, std::string t_field);
    /// Reserves room for `t_count` fields.
    void Reserve(size_t t_count) { m_record.reserve(t_count); }
    /// The text stored under the header, or null when the header is absent.
    const std::string* GetField(const std::string& t_header) const;
    /// " [header  field ]" for every stored pair, in the order added.
    std::string ToString() const;
    /// Line of the file this record was read from (1-based), for error messages.
    int Line() const { return m_line; }

    /// Empty hook.
    void Initialize() {}
    /// Empty hook.
    void Execution() {}

private:
    // Tables have a handful of columns, so a flat list beats a hash map here.
    std::vector<std::pair<std::string, std::string>> m_record;
    int m_line = 0;
};

} // namespace game
