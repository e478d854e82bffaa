#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

/// The column headers of one table, shared by all its records, so a row holds only its fields.
class CSVHeader {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    CSVHeader() = default;
    explicit CSVHeader(std::vector<std::string> names);

    /// The headers in header-line order, duplicates included.
    const std::vector<std::string>& Names() const { return names; }
    /// The position of the first column named `name`, or `npos`.
    std::size_t Find(std::string_view name) const;
    /// Whether column `column` is the first of its name (a later namesake is never read).
    bool IsFirstOfName(std::size_t column) const { return firstOfName[column]; }

private:
    // Hashes texts and views alike, so a lookup by view copies nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<std::string> names;
    std::vector<bool> firstOfName;
    // Position of the first column of each name.
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> firstColumn;
};

/// One data line of a table: header → field text, in the order the fields were added.
class CSVRecord {
public:
    CSVRecord() = default;
    /// A record read from line `t_line` of its file (1-based; 0 when it came from no file).
    explicit CSVRecord(int t_line) : m_line(t_line) {}
    /// A row of a table: `t_fields[i]` sits under column i of `t_header` (one field per column).
    CSVRecord(std::shared_ptr<const CSVHeader> t_header, std::vector<std::string> t_fields, int t_line);

    /// Stores the field unless the header is already present (the first field under a header wins).
    void AddField(const std::string& t_header, std::string t_field);
    /// Reserves room for `t_count` fields.
    void Reserve(size_t t_count) { m_fields.reserve(t_count); }
    /// The text stored under the header, or null when the header is absent.
    const std::string* GetField(std::string_view t_header) const;
    /// The text in column `t_column` of the table's header.
    const std::string& FieldAt(size_t t_column) const { return m_fields[t_column]; }
    /// " [header  field ]" for every stored pair, in the order added.
    std::string ToString() const;
    /// Line of the file this record was read from (1-based), for error messages.
    int Line() const { return m_line; }

    /// Empty hook.
    void Initialize() {}
    /// Empty hook.
    void Execution() {}

private:
    // Tables have a handful of columns, so a scan of the shared header beats a hash map per row.
    std::shared_ptr<const CSVHeader> m_header;
    std::vector<std::string> m_fields;
    int m_line = 0;
};

} // namespace game
