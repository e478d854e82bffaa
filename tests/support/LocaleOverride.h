/*
 * Saves three locale variables, forces one, and writes the saved state back on destruction; the
 * change is process-wide while the object lives.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

/// Sets the locale variables for one case and puts the old ones back.
class LocaleOverride {
public:
    explicit LocaleOverride(const char* locale) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            // Copied because `setenv` may invalidate the pointer from `getenv`; `nullopt` keeps an
            // unset variable apart from an empty one.
            saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        }
        // `LC_ALL` outranks the other two, so setting it alone is enough.
        setenv("LC_ALL", locale, 1);
    }
    ~LocaleOverride() {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    LocaleOverride(const LocaleOverride&) = delete;
    LocaleOverride& operator=(const LocaleOverride&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

} // namespace testsupport
