/*
 * Reports facts about the running machine by asking the C library, reading files under /proc, /sys
 * and /etc, and looking at environment variables. Each call asks afresh and nothing is cached
 * here, so answers follow the system as it changes. Three queries are split in two: a short method
 * opens the real source and passes it to an overload that does the parsing, which can therefore be
 * fed any stream or interface list. The locale methods build on one another, with SystemLocale
 * choosing the text that the language and country are cut from. Text queries answer failure with a
 * fallback instead of throwing.
 */
#include "engine/platform/DeviceInfo.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string_view>
#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

// Strips blanks and line ends from both sides. Text made only of them returns early, so the second
// search always finds something: " PC " gives first 1, last 2 and a length of 2.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A file that cannot be opened leaves the line empty, so callers treat a missing file and a blank
// first line alike.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trimmed(line);
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=", so the value starts right after the equals sign.
            std::string value = line.substr(12);
            // The size check keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

} // namespace

std::string DeviceInfo::OperatingSystem() {
    utsname names{};
    std::string kernel = "Linux";
    if (uname(&names) == 0) {
        // The kernel text is built from three fields, as in "Linux 6.1.0 x86_64"; if uname fails,
        // the plain "Linux" stays.
        kernel = std::string(names.sysname) + " " + names.release + " " + names.machine;
    }
    const std::string release = OsReleaseName();
    return release.empty() ? kernel : release + ", " + kernel;
}

std::string DeviceInfo::DeviceModel() {
    const std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string DeviceInfo::DeviceName() {
    char name[256] = {};
    // The call may fill at most 255 bytes of the zeroed buffer, so the last byte stays zero and a
    // cut-off name still ends properly.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    return name;
}

std::string DeviceInfo::DeviceUniqueIdentifier() {
    std::ifstream machineId("/etc/machine-id");
    return DeviceUniqueIdentifier(machineId);
}

std::string DeviceInfo::DeviceUniqueIdentifier(std::istream& machineId) {
    std::string id;
    // Extraction skips leading blanks and stops at the next one, so the file's final newline never
    // enters the hash.
    if (!(machineId >> id)) {
        return "?";
    }
    char text[32];
    // Padding with zeros keeps a small hash at 16 digits; with its terminator the text takes 17 of
    // the 32 bytes.
    std::snprintf(text, sizeof(text), "%016zx", std::hash<std::string>{}(id));
    return text;
}

std::string DeviceInfo::ProcessorType() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    return ProcessorType(cpuinfo);
}

std::string DeviceInfo::ProcessorType(std::istream& cpuinfo) {
    std::string line;
    // The first matching line decides, even though /proc/cpuinfo repeats the name for each logical
    // processor.
    while (std::getline(cpuinfo, line)) {
        if (line.starts_with("model name")) {
            // "model name\t: Name"; a line that ends at its colon names nothing.
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) {
                return line;
            }
            const std::size_t name = line.find_first_not_of(" \t", colon + 1);
            return name == std::string::npos ? "?" : line.substr(name);
        }
    }
    return "?";
}

unsigned int DeviceInfo::ProcessorCount() {
    // The standard library may return 0 when it cannot tell the number, so callers must not divide
    // by it unchecked.
    return std::thread::hardware_concurrency();
}

std::uint64_t DeviceInfo::SystemMemoryBytes() {
    // Both factors are widened before multiplying: 1,048,576 pages of 4096 bytes make
    // 4,294,967,296, one more than 32 bits can hold.
    return static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
           static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

bool DeviceInfo::LocalNetworkUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    // The answer is worked out before the list is freed, since the overload reads the list's own
    // nodes and keeps none of them.
    const bool up = LocalNetworkUp(interfaces);
    freeifaddrs(interfaces);
    return up;
}

bool DeviceInfo::LocalNetworkUp(const ifaddrs* interfaces) {
    for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next) {
        const bool running = (at->ifa_flags & IFF_UP) != 0 && (at->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (at->ifa_flags & IFF_LOOPBACK) != 0;
        // The list has an entry per address, and an entry's address may be null, so that is tested
        // before the family. Entries of other families, such as link-layer ones, do not count.
        const bool addressed = at->ifa_addr != nullptr &&
                               (at->ifa_addr->sa_family == AF_INET || at->ifa_addr->sa_family == AF_INET6);
        if (running && !loopback && addressed) {
            return true;
        }
    }
    return false;
}

std::string DeviceInfo::SystemLocale() {
    // Tried from the strongest setting to the weakest; a variable set to the empty text counts as
    // unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string locale = value;
        // Drops the encoding and the modifier: "de_DE.UTF-8@euro" becomes "de_DE". Without either
        // mark the search gives npos and the whole text stays.
        locale = locale.substr(0, locale.find_first_of(".@"));
        // The neutral locale ends the search instead of passing on to weaker variables: LC_ALL=C
        // with LANG=fr_FR gives "en_US". The cut above makes "C.UTF-8" match too.
        if (locale == "C" || locale == "POSIX") {
            break;
        }
        return locale;
    }
    return "en_US";
}

SystemLanguage DeviceInfo::Language() {
    struct Code {
        std::string_view code;
        SystemLanguage language;
    };
    // ISO 639-1 codes, with the older codes some systems still use.
    static constexpr Code codes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
        {"zh", SystemLanguage::Chinese},
    };
    const std::string locale = SystemLocale();
    const std::string language = locale.substr(0, locale.find('_'));
    const std::string country = LocaleCountry();
    // Only Chinese needs the country: "zh_TW" returns the traditional variant here, while a bare
    // "zh" or another country falls through to the table's plain Chinese.
    if (language == "zh") {
        if (country == "CN" || country == "SG") {
            return SystemLanguage::ChineseSimplified;
        }
        if (country == "TW" || country == "HK" || country == "MO") {
            return SystemLanguage::ChineseTraditional;
        }
    }
    for (const Code& entry : codes) {
        if (entry.code == language) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

std::string DeviceInfo::LocaleCountry() {
    const std::string locale = SystemLocale();
    const auto separator = locale.find('_');
    return separator == std::string::npos ? std::string() : locale.substr(separator + 1);
}

int DeviceInfo::StandardUtcOffsetSeconds() {
    // Loads the time zone settings into the C library's globals, so it must come before `timezone`
    // is read. One hour east of UTC reads as -3600 there and is returned as 3600.
    tzset();
    // `timezone` holds the standard time's offset in seconds west of UTC.
    return static_cast<int>(-timezone);
}

} // namespace engine
