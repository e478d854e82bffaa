#pragma once

#include "devtools/DebugType.h"

#include "engine/assets/Asset.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

/// The console's label texts in two languages, a JSON data asset:
/// `{"Language": "English", "LanguageKey": [...], "LanguageChinese": [...], "LanguageEnglish": [...]}`,
/// three parallel lists indexed by label number.
class ConsoleLocalization : public engine::Asset {
public:
    explicit ConsoleLocalization(std::string name = "LocalizationData") : engine::Asset(std::move(name)) {}

    LanguageType Language = LanguageType::English;
    std::vector<std::string> LanguageKey;
    std::vector<std::string> LanguageChinese;
    std::vector<std::string> LanguageEnglish;

    /// Label `index` in `Language`: "<None>" outside the key list, the key itself when that language's
    /// list is too short.
    std::string LanguageValue(int index) const;

    /// Reads the record; a list or language of the wrong kind throws `FormatError`.
    static std::shared_ptr<ConsoleLocalization> FromJson(const std::string& name, const nlohmann::json& json);
    /// The asset at `path` ("Console/LocalizationData"), or none when there is no such file.
    static std::shared_ptr<ConsoleLocalization> LoadAsset(const std::string& path);
};

} // namespace game
