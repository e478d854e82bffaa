#pragma once

#include "localization/LanguageLocale.h"

#include <string>
#include <vector>

namespace game {

/// The fonts of one language, by file name (the UI's fallback chain serves every language today).
struct FontAssetGroup {
    LanguageLocale Locale = LanguageLocale::en;
    std::vector<std::string> FontAsset;
    std::vector<std::string> FontAssetTMP;
};

} // namespace game
