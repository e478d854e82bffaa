#include "engine/platform/DeviceInfo.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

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
            std::string value = line.substr(12);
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
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    return name;
}

std::string DeviceInfo::SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string locale = value;
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") {
            break;
        }
        return locale;
    }
    return "en_US";
}

std::string DeviceInfo::LocaleCountry() {
    const std::string locale = SystemLocale();
    const auto separator = locale.find('_');
    return separator == std::string::npos ? std::string() : locale.substr(separator + 1);
}

int DeviceInfo::StandardUtcOffsetSeconds() {
    tzset();
    // `timezone` holds the standard time's offset in seconds west of UTC.
    return static_cast<int>(-timezone);
}

} // namespace engine
