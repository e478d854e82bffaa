#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace game {

class LocalizationManager;

/// One argument of a localized text's placeholders.
using LocalizedArg = std::variant<std::int64_t, double, bool, std::string>;
/// Makes a label's final text from its localized text and its arguments.
using CustomFormat =
    std::function<std::string(const std::string& text, const std::vector<LocalizedArg>& args)>;

/// A label that shows the text of a localization key in the current language, with its placeholders
/// ({0}, {1}, ...) filled, and refreshes itself whenever the language changes while it is enabled, or on
/// being enabled again after a change.
class BaseTextLocalizer : public engine::Component {
public:
    BaseTextLocalizer& SetLocalizedKey(std::string key) {
        LocalizedKey = std::move(key);
        return *this;
    }
    BaseTextLocalizer& SetFormatter(CustomFormat fmt) {
        formatter = std::move(fmt);
        return *this;
    }

    /// Formats the key's text with `args` (through the formatter when one is set) and shows it.
    virtual void Format(const std::vector<LocalizedArg>& args);
    /// Puts `t` in the label; the base has no label.
    virtual void SetText(const std::string& /*t*/) {}
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Formats again with the last arguments.
    virtual void OnLocaleUpdate();

    std::string LocalizedKey;
    bool AutoTranslate = true;
    /// The language of the last formatting.
    std::int32_t CurrentLocale = 0;

protected:
    BaseTextLocalizer() = default;
    BaseTextLocalizer(const BaseTextLocalizer& other)
        : Component(other), LocalizedKey(other.LocalizedKey), AutoTranslate(other.AutoTranslate),
          formatArgs(other.formatArgs), formatter(other.formatter) {}

private:
    std::vector<LocalizedArg> formatArgs;
    CustomFormat formatter;
    engine::Ref<LocalizationManager> manager;
    std::uint64_t token = 0;
    /// Whether the label has shown a text yet (its first frame or a `Format`).
    bool shown = false;
};

} // namespace game
