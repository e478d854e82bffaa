/*
 * Keeps the fields in a flat list searched from the front, so each add and each lookup takes time
 * proportional to the number of fields.
 */
#include "data/CSVRecord.h"

namespace game {

void CSVRecord::AddField(const std::string& t_header, std::string t_field) {
    if (GetField(t_header) != nullptr) {
        return;
    }
    m_record.emplace_back(t_header, std::move(t_field));
}

const std::string* CSVRecord::GetField(const std::string& t_header) const {
    for (const auto& [header, field] : m_record) {
        if (header == t_header) {
            // Points into the vector, so a later AddField may invalidate it.
            return &field;
        }
    }
    return nullptr;
}

std::string CSVRecord::ToString() const {
    std::string text;
    for (const auto& [header, field] : m_record) {
        text += " [" + header + "  " + field + " ]";
    }
    return text;
}

} // namespace game
