/*
 * Replaces a table's header as a whole and gives bounds-checked access to its records. The shared
 * header is const, so a change swaps in a new object, and holders of the earlier pointer keep the
 * earlier names.
 */
#include "data/CSVTable.h"

#include "engine/core/Errors.h"

namespace game {

void CSVTable::AddHeaders(const std::string& t_header) {
    // Works on a copy because other holders may share the current header.
    std::vector<std::string> names = m_header->Names();
    names.push_back(t_header);
    SetHeaders(std::move(names));
}

void CSVTable::SetHeaders(std::vector<std::string> t_headers) {
    m_header = std::make_shared<const CSVHeader>(std::move(t_headers));
}

const CSVRecord& CSVTable::GetRecord(int t_record_number) const {
    if (t_record_number < 0 || static_cast<size_t>(t_record_number) >= m_records.size()) {
        throw engine::OutOfRangeError("Record " + std::to_string(t_record_number) + " of " + m_path +
                                      " does not exist; the table has " + std::to_string(m_records.size()) +
                                      " records.");
    }
    return m_records[static_cast<size_t>(t_record_number)];
}

} // namespace game
