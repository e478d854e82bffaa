#include "data/CSVRecord.h"

namespace game {

CSVHeader::CSVHeader(std::vector<std::string> t_names) : names(std::move(t_names)) {
    // Once per table: the duplicate check and the lookups cost nothing per row.
    firstOfName.reserve(names.size());
    firstColumn.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        firstOfName.push_back(firstColumn.try_emplace(names[i], i).second);
    }
}

std::size_t CSVHeader::Find(std::string_view name) const {
    const auto found = firstColumn.find(name);
    return found == firstColumn.end() ? npos : found->second;
}

CSVRecord::CSVRecord(std::shared_ptr<const CSVHeader> t_header, std::vector<std::string> t_fields, int t_line)
    : m_header(std::move(t_header)), m_fields(std::move(t_fields)), m_line(t_line) {}

void CSVRecord::AddField(const std::string& t_header, std::string t_field) {
    if (GetField(t_header) != nullptr) {
        return;
    }
    // A record built field by field gets a header of its own; the tables' shared ones never change.
    std::vector<std::string> names = m_header ? m_header->Names() : std::vector<std::string>();
    names.push_back(t_header);
    m_header = std::make_shared<const CSVHeader>(std::move(names));
    m_fields.push_back(std::move(t_field));
}

const std::string* CSVRecord::GetField(std::string_view t_header) const {
    if (!m_header) {
        return nullptr;
    }
    const std::size_t column = m_header->Find(t_header);
    return column == CSVHeader::npos ? nullptr : &m_fields[column];
}

std::string CSVRecord::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_header->IsFirstOfName(i)) {
            text += " [" + m_header->Names()[i] + "  " + m_fields[i] + " ]";
        }
    }
    return text;
}

} // namespace game
