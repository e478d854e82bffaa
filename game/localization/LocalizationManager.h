#pragma once

#include "engine/core/Event.h"
#include "kit/SceneSingleton.h"
#include "localization/FontAssetGroup.h"
#include "localization/LanguageLocale.h"

#include <functional>
#include <vector>

namespace game {

/// Changes the language and tells every enabled localized label to refresh. At creation it takes the
/// language the profile keeps; a change is kept in the profile.
class LocalizationManager : public SceneSingleton<LocalizationManager> {
public:
    using Token = engine::Event<>::Token;

    LocalizationManager();

    LanguageLocale CurrentLang() const { return _CurrentLang; }
    /// Sets the language (negative: the device's), keeps it in the profile and refreshes the labels.
    void SetLocale(std::int32_t i);
    /// Applies the manager's language again and refreshes the labels.
    void UpdateLocale();
    /// Adds a label's refresh callback; the token removes it.
    Token Register(std::function<void()> callback) { return txtUpdateEvents.Add(std::move(callback)); }
    void DeRegister(Token token) { txtUpdateEvents.Remove(token); }

    void Awake() override;

    std::vector<FontAssetGroup> _FontGroups;

private:
    LanguageLocale _CurrentLang;
    engine::Event<> txtUpdateEvents;
};

} // namespace game
