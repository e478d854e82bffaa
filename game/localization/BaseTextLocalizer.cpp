#include "localization/BaseTextLocalizer.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "localization/Localization.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedExt.h"

namespace game {

void BaseTextLocalizer::Format(const std::vector<LocalizedArg>& args) {
    shown = true;
    CurrentLocale = Localization::CurrentLocale();
    formatArgs = args;
    const std::string text = LocalizedExt::ToLocalizedString(LocalizedKey, "");
    if (formatter) {
        SetText(formatter(text, args));
        return;
    }
    std::vector<engine::FormatArg> list;
    list.reserve(args.size());
    for (const LocalizedArg& arg : args) {
        std::visit([&list](const auto& value) { list.emplace_back(value); }, arg);
    }
    try {
        SetText(engine::FormatList(text, list));
    } catch (const engine::FormatError& error) {
        // A translation with a placeholder too many must not take the screen down: show it unfilled.
        engine::Log::Warning("Text of " + LocalizedKey + " does not fit its arguments: " + error.what());
        SetText(text);
    }
}

void BaseTextLocalizer::Start() {
    if (AutoTranslate) {
        shown = true;
        CurrentLocale = Localization::CurrentLocale();
        SetText(LocalizedExt::ToLocalizedString(LocalizedKey, ""));
    }
}

void BaseTextLocalizer::OnEnable() {
    LocalizationManager& instance = LocalizationManager::Instance();
    manager = instance;
    engine::Ref<BaseTextLocalizer> self(*this);
    token = instance.Register([self] {
        if (self) {
            self->OnLocaleUpdate();
        }
    });
    // The language may have changed while the label was off; a label shown again must not keep the old one.
    if (shown && CurrentLocale != Localization::CurrentLocale()) {
        OnLocaleUpdate();
    }
}

void BaseTextLocalizer::OnDisable() {
    if (LocalizationManager* instance = manager.Get()) {
        instance->DeRegister(token);
    }
    manager.Reset();
}

void BaseTextLocalizer::OnLocaleUpdate() {
    Format(formatArgs);
}

} // namespace game
