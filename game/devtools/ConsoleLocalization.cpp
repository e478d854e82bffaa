/*
 * Turns a JSON record into the console's label lists and answers label lookups by number.
 * LoadAsset fetches the JSON and passes it to FromJson, which reads each field through the two
 * helpers and throws at the first one of the wrong kind. The lengths of the lists are not compared
 * on loading, so LanguageValue deals with a short list at each lookup.
 */
#include "devtools/ConsoleLocalization.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// A missing key gives an empty list, while a key that is present must hold an array of nothing but
// strings.
std::vector<std::string> TextList(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end()) {
        return {};
    }
    if (!found->is_array()) {
        throw engine::FormatError(std::string("Console labels: \"") + key + "\" must be a list of texts");
    }
    std::vector<std::string> texts;
    texts.reserve(found->size());
    for (const nlohmann::json& text : *found) {
        if (!text.is_string()) {
            throw engine::FormatError(std::string("Console labels: \"") + key + "\" must be a list of texts");
        }
        texts.push_back(text.get<std::string>());
    }
    return texts;
}

LanguageType LanguageOf(const nlohmann::json& json) {
    const auto found = json.find("Language");
    if (found == json.end()) {
        return LanguageType::English;
    }
    // The language may be given by name or by its enum number, so 0 and "Chinese" mean the same.
    if (*found == "Chinese" || *found == 0) {
        return LanguageType::Chinese;
    }
    if (*found == "English" || *found == 1) {
        return LanguageType::English;
    }
    throw engine::FormatError("Console labels: \"Language\" is " + found->dump() +
                              ", not \"Chinese\" or \"English\"");
}

} // namespace

std::string ConsoleLocalization::LanguageValue(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= LanguageKey.size()) {
        return "<None>";
    }
    const auto at = static_cast<std::size_t>(index);
    const std::vector<std::string>& texts =
        Language == LanguageType::English ? LanguageEnglish : LanguageChinese;
    // With three keys but two texts in the chosen language, label 2 comes out as its key and label
    // 3 as "<None>".
    return at < texts.size() ? texts[at] : LanguageKey[at];
}

std::shared_ptr<ConsoleLocalization> ConsoleLocalization::FromJson(const std::string& name,
                                                                   const nlohmann::json& json) {
    if (!json.is_object()) {
        throw engine::FormatError("Console labels must be a JSON object");
    }
    auto localization = std::make_shared<ConsoleLocalization>(name);
    localization->Language = LanguageOf(json);
    localization->LanguageKey = TextList(json, "LanguageKey");
    localization->LanguageChinese = TextList(json, "LanguageChinese");
    localization->LanguageEnglish = TextList(json, "LanguageEnglish");
    return localization;
}

std::shared_ptr<ConsoleLocalization> ConsoleLocalization::LoadAsset(const std::string& path) {
    std::optional<nlohmann::json> json = engine::Assets::LoadJson(path);
    if (!json) {
        return nullptr;
    }
    return FromJson(engine::AssetNameOf(path), *json);
}

} // namespace game
