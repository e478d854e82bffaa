#pragma once

#include "engine/platform/SystemLanguage.h"

#include <string>

namespace engine {

/// Facts about the machine the host runs on, as a phone would report them.
class DeviceInfo {
public:
    /// The operating system's description ("Debian GNU/Linux 12 (bookworm), Linux 6.1.0 x86_64").
    static std::string OperatingSystem();
    /// The machine's model (from the firmware tables), or "PC" when it gives none.
    static std::string DeviceModel();
    /// The machine's network name.
    static std::string DeviceName();
    /// The system locale ("en_US"), from LC_ALL, LC_MESSAGES or LANG; "en_US" when none is set.
    static std::string SystemLocale();
    /// The language of the system locale ("fr_CA" is French; "zh_TW" traditional Chinese).
    static SystemLanguage Language();
    /// The country part of the system locale ("US"), or the empty text.
    static std::string LocaleCountry();
    /// The local time zone's standard offset from UTC in seconds (east positive, daylight saving ignored).
    static int StandardUtcOffsetSeconds();
};

} // namespace engine
