#include "backend/ErrorMessageEntity.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

std::string TextMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) {
        return "";
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    // Backends often send a numeric code; keep it as its JSON text.
    return found->is_null() ? "" : found->dump();
}

} // namespace

std::optional<ErrorMessageEntity> ErrorMessageEntity::FromJson(const std::string& text) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return ErrorMessageEntity{TextMember(parsed, "code"), TextMember(parsed, "message")};
}

} // namespace game
