/*
 * Checks stored profile values against their declared types and supplies the read-only facts about
 * application, device and locale. The check uses the same field table as the getters and setters,
 * so key and type come from one place. The facts are queried anew on each call and are not written
 * to the profile. The language alone depends on shared state: a replaceable source function that
 * takes precedence over the system locale.
 */
#include "data/CommonDataCollection.h"

#include "data/NetworkConfigLoader.h"
#include "engine/core/Application.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/DeviceInfo.h"

#include <algorithm>

namespace game {

namespace {

// Changes only the ASCII letters a to z, so the result doesn't depend on the process locale; bytes
// of multi-byte characters pass unchanged.
std::string UpperInvariant(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    });
    return text;
}

// The function-local static is built on first use, so the source can be set or read during static
// initialization. An empty function means that no source is set.
std::function<std::string()>& LanguageSource() {
    static std::function<std::string()> source;
    return source;
}

} // namespace

void CommonDataCollection::CheckStoredValue(const std::string& key, const nlohmann::ordered_json& stored) {
    const auto check = [&]<typename T>(const Field<T>& field) {
        // Fields with another key are skipped. A stored null is valid for optional text only,
        // where it stands for no value; for other types it goes on to the conversion.
        if (field.key != key || (std::is_same_v<T, OptionalText> && stored.is_null())) {
            return;
        }
        // The getter would read a list or an object as its type's default, losing what was meant.
        if (stored.is_structured()) {
            throw engine::FormatError("is a list or an object, not one value");
        }
        // The conversions run only for their exceptions and the results are dropped. An engine
        // error is rethrown as a format error with the reason attached.
        try {
            const nlohmann::json value = stored;
            // Big numbers are stored as text, so the value must first convert to a string and then
            // parse, the same two steps `Get` takes.
            if constexpr (std::is_same_v<T, BigNumber>) {
                (void)BigNumber::Parse(TypeConverter::DOConvert<std::string>(value));
            } else if constexpr (std::is_same_v<T, OptionalText>) {
                (void)TypeConverter::DOConvert<std::string>(value);
            } else {
                (void)TypeConverter::DOConvert<T>(value);
            }
        } catch (const engine::Error& error) {
            throw engine::FormatError(std::string("does not hold its type: ") + error.what());
        }
    };
    // Each call deduces the field's type for the lambda. A new property needs its own line here,
    // or its stored values pass unchecked.
    check(Fields::OfflineTimestamp);
    check(Fields::LastServerTimestampMS);
    check(Fields::DailyBoosterTimestamp);
    check(Fields::GuideStep);
    check(Fields::RateUsLv);
    check(Fields::GameLv);
    check(Fields::GameUnlockLv);
    check(Fields::GameChapter);
    check(Fields::PlayerLv);
    check(Fields::PlayerExp);
    check(Fields::RankLv);
    check(Fields::RankPoints);
    check(Fields::TaskLine1);
    check(Fields::TaskLine2);
    check(Fields::Coins);
    check(Fields::Gems);
    check(Fields::Keys);
    check(Fields::MysteryBoxProgress);
    check(Fields::FreeCoinsCount);
    check(Fields::FreeCoinsTimestamp);
    check(Fields::FreeGemsCount);
    check(Fields::FreeGemsTimestamp);
    check(Fields::DailyBooster);
    check(Fields::DailyBoosterCount);
    check(Fields::DailyCheckCount);
    check(Fields::DailyCheckTimestamp);
    check(Fields::MusicOn);
    check(Fields::SoundOn);
    check(Fields::VibrationOn);
    check(Fields::LanguageLocale);
    check(Fields::WatchVideoCount);
    check(Fields::WatchInterCount);
    check(Fields::SessionToken);
    check(Fields::InstallVersion);
    check(Fields::IsNewUser);
    check(Fields::UserId);
    check(Fields::UserRId);
    check(Fields::NetworkCountry);
    check(Fields::GAID);
    check(Fields::AimAssistOn);
}

std::string CommonDataCollection::AppPkg() {
    return engine::Application::Identifier();
}
// Comes from the network configuration, while the package name and version come from the engine.
std::string CommonDataCollection::AppId() {
    return NetworkConfigLoader::Instance().ApplicationId();
}
std::string CommonDataCollection::AppVersion() {
    return engine::Application::Version();
}
std::string CommonDataCollection::IDFA() {
    return engine::AttributionSdk::InstallationId();
}
std::string CommonDataCollection::IDFV() {
    return engine::AttributionSdk::InstallationId();
}
std::string CommonDataCollection::AndroidID() {
    return engine::AttributionSdk::InstallationId();
}

std::string CommonDataCollection::Language() {
    if (LanguageSource()) {
        return LanguageSource()();
    }
    // Without an underscore `find` gives `npos` and the whole locale is kept: "fr_FR" gives "FR",
    // and "fr" gives "FR" too.
    const std::string locale = engine::DeviceInfo::SystemLocale();
    return UpperInvariant(locale.substr(0, locale.find('_')));
}

void CommonDataCollection::SetLanguageSource(std::function<std::string()> source) {
    LanguageSource() = std::move(source);
    // The reset drops the function along with whatever it captured, after which `Language` uses
    // the system locale again.
    engine::StaticResets::Register([] { LanguageSource() = nullptr; });
}

std::string CommonDataCollection::Country() {
    return UpperInvariant(engine::DeviceInfo::LocaleCountry());
}

std::string CommonDataCollection::Platform() {
    switch (engine::Application::Platform()) {
    case engine::RuntimePlatform::Android:
        return "Android";
    case engine::RuntimePlatform::IPhonePlayer:
        return "iOS";
    case engine::RuntimePlatform::WindowsPlayer:
        return "Windows";
    case engine::RuntimePlatform::OSXPlayer:
        return "macOS";
    case engine::RuntimePlatform::LinuxPlayer:
    case engine::RuntimePlatform::LinuxEditor:
        break;
    }
    // Both Linux values arrive here, as would a platform value without a case above.
    return "Linux";
}

std::int32_t CommonDataCollection::TimeZone() {
    // Integer division drops part hours: 19800 seconds (5:30) gives 5, and -12600 (-3:30) gives
    // -3.
    return engine::DeviceInfo::StandardUtcOffsetSeconds() / 3600;
}
std::string CommonDataCollection::MCCMNC() {
    return std::string();
}
std::string CommonDataCollection::Carrier() {
    return std::string();
}
std::string CommonDataCollection::OsVersion() {
    return engine::DeviceInfo::OperatingSystem();
}
std::string CommonDataCollection::DeviceModel() {
    return engine::DeviceInfo::DeviceModel();
}
std::string CommonDataCollection::DeviceName() {
    return engine::DeviceInfo::DeviceName();
}

} // namespace game
