#pragma once

#include "data/BaseJsonCollection.h"
#include "data/CommonDataKey.h"
#include "data/Storage.h"
#include "kit/BigNumber.h"
#include "kit/Singleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace game {

/// The player profile: one static property per key of `CommonDataKey`, all in one JSON collection in the
/// key-value store. Most setters save the whole profile at once (and with it every pending change); the
/// sound, vibration, aim-assist, language and ad-counter switches only change the cache and follow the write
/// throttle.
/// A few read-only properties report facts about the application and the device.
class CommonDataCollection : public Singleton<BaseJsonCollection<Storage::PLAYER_PREFS>> {
public:
    using Store = BaseJsonCollection<Storage::PLAYER_PREFS>;
    using OptionalText = std::optional<std::string>;

    static constexpr bool AtOnce = true;
    static constexpr bool Throttled = false;

    /// A stored property: its key, its value when absent, and whether its setter saves the profile at
    /// once or leaves the change to the write throttle. Big numbers are stored as their text.
    template <typename T> struct Field {
        const std::string& key;
        T fallback;
        bool atOnce;
    };

    /// Every stored property, one row each.
    struct Fields {
        static inline const Field<std::int64_t> OfflineTimestamp{CommonDataKey::OfflineTimestamp, 0, AtOnce};
        static inline const Field<std::int64_t> LastServerTimestampMS{CommonDataKey::LastServerTimestampMS, 0,
                                                                      AtOnce};
        static inline const Field<std::int64_t> DailyBoosterTimestamp{CommonDataKey::DailyBoosterTimestamp, 0,
                                                                      AtOnce};
        static inline const Field<std::int32_t> GuideStep{CommonDataKey::GuideStep, 0, AtOnce};
        static inline const Field<std::int32_t> RateUsLv{CommonDataKey::RateUsLv, 6, AtOnce};
        static inline const Field<std::int32_t> GameLv{CommonDataKey::GameLv, 1, AtOnce};
        static inline const Field<std::int32_t> GameUnlockLv{CommonDataKey::GameUnlockLv, 1, AtOnce};
        static inline const Field<std::int32_t> GameChapter{CommonDataKey::GameChapter, 1, AtOnce};
        static inline const Field<std::int32_t> PlayerLv{CommonDataKey::PlayerLv, 1, AtOnce};
        static inline const Field<BigNumber> PlayerExp{CommonDataKey::PlayerExp, BigNumber(), AtOnce};
        static inline const Field<std::int32_t> RankLv{CommonDataKey::RankLv, 1, AtOnce};
        static inline const Field<std::int32_t> RankPoints{CommonDataKey::RankPoints, 0, AtOnce};
        static inline const Field<std::int32_t> TaskLine1{CommonDataKey::TaskLine1, 10001, AtOnce};
        static inline const Field<std::int32_t> TaskLine2{CommonDataKey::TaskLine2, 20001, AtOnce};
        static inline const Field<BigNumber> Coins{CommonDataKey::Coins, BigNumber(), AtOnce};
        static inline const Field<std::int32_t> Gems{CommonDataKey::Gems, 0, AtOnce};
        static inline const Field<std::int32_t> Keys{CommonDataKey::Keys, 0, AtOnce};
        static inline const Field<std::int32_t> MysteryBoxProgress{CommonDataKey::MysteryBoxProgress, 0,
                                                                   AtOnce};
        static inline const Field<std::int32_t> FreeCoinsCount{CommonDataKey::FreeCoinsCount, 0, AtOnce};
        static inline const Field<std::int64_t> FreeCoinsTimestamp{CommonDataKey::FreeCoinsTimestamp, 0,
                                                                   AtOnce};
        static inline const Field<std::int32_t> FreeGemsCount{CommonDataKey::FreeGemsCount, 0, AtOnce};
        static inline const Field<std::int64_t> FreeGemsTimestamp{CommonDataKey::FreeGemsTimestamp, 0,
                                                                  AtOnce};
        static inline const Field<bool> DailyBooster{CommonDataKey::DailyBooster, false, AtOnce};
        static inline const Field<std::int32_t> DailyBoosterCount{CommonDataKey::DailyBoosterCount, 0,
                                                                  AtOnce};
        static inline const Field<std::int32_t> DailyCheckCount{CommonDataKey::DailyCheckCount, 0, AtOnce};
        static inline const Field<std::int64_t> DailyCheckTimestamp{CommonDataKey::DailyCheckTimestamp, 0,
                                                                    AtOnce};
        static inline const Field<bool> MusicOn{CommonDataKey::MusicOn, true, Throttled};
        static inline const Field<bool> SoundOn{CommonDataKey::SoundOn, true, Throttled};
        static inline const Field<bool> VibrationOn{CommonDataKey::VibrationOn, true, Throttled};
        static inline const Field<std::int32_t> LanguageLocale{CommonDataKey::LanguageLocale, 0, Throttled};
        static inline const Field<std::int32_t> WatchVideoCount{CommonDataKey::WatchVideoCount, 0, Throttled};
        static inline const Field<std::int32_t> WatchInterCount{CommonDataKey::WatchInterCount, 0, Throttled};
        static inline const Field<OptionalText> SessionToken{CommonDataKey::SessionToken, std::nullopt,
                                                             AtOnce};
        static inline const Field<OptionalText> InstallVersion{CommonDataKey::InstallVersion, std::nullopt,
                                                               AtOnce};
        static inline const Field<bool> IsNewUser{CommonDataKey::IsNewUser, true, AtOnce};
        static inline const Field<OptionalText> UserId{CommonDataKey::UserId, std::nullopt, AtOnce};
        static inline const Field<OptionalText> UserRId{CommonDataKey::UserRId, std::nullopt, AtOnce};
        static inline const Field<std::string> NetworkCountry{CommonDataKey::NetworkCountry, std::string(),
                                                              Throttled};
        static inline const Field<std::string> GAID{CommonDataKey::GAID, std::string(), AtOnce};
        /// Saves from before the switch existed hold no value: they read as on.
        static inline const Field<bool> AimAssistOn{CommonDataKey::AimAssistOn, true, Throttled};
    };

    /// Checks that `value`, stored under `key`, reads as its property's type as the getter reads it;
    /// throws `FormatError` saying why not. A key of no property passes.
    static void CheckStoredValue(const std::string& key, const nlohmann::ordered_json& value);

    /// The value of `field`, or its fallback when the profile holds none.
    template <typename T> static T Get(const Field<T>& field) {
        if constexpr (std::is_same_v<T, BigNumber>) {
            return BigNumber::Parse(Instance().GetValue<std::string>(field.key, field.fallback.ToString()));
        } else {
            return Instance().GetValue<T>(field.key, field.fallback);
        }
    }
    /// Stores `value` under `field`, saving the whole profile when the field saves at once.
    template <typename T> static void Set(const Field<T>& field, const T& value) {
        if constexpr (std::is_same_v<T, BigNumber>) {
            Instance().SetValue<std::string>(field.key, value.ToString());
        } else {
            Instance().SetValue<T>(field.key, value);
        }
        if (field.atOnce) {
            Instance().Save();
        }
    }

    static std::int64_t OfflineTimestamp() { return Get(Fields::OfflineTimestamp); }
    static void SetOfflineTimestamp(std::int64_t value) { Set(Fields::OfflineTimestamp, value); }
    static std::int64_t LastServerTimestampMS() { return Get(Fields::LastServerTimestampMS); }
    static void SetLastServerTimestampMS(std::int64_t value) { Set(Fields::LastServerTimestampMS, value); }
    static std::int64_t DailyBoosterTimestamp() { return Get(Fields::DailyBoosterTimestamp); }
    static void SetDailyBoosterTimestamp(std::int64_t value) { Set(Fields::DailyBoosterTimestamp, value); }
    static std::int32_t GuideStep() { return Get(Fields::GuideStep); }
    static void SetGuideStep(std::int32_t value) { Set(Fields::GuideStep, value); }
    static std::int32_t RateUsLv() { return Get(Fields::RateUsLv); }
    static void SetRateUsLv(std::int32_t value) { Set(Fields::RateUsLv, value); }
    static std::int32_t GameLv() { return Get(Fields::GameLv); }
    static void SetGameLv(std::int32_t value) { Set(Fields::GameLv, value); }
    static std::int32_t GameUnlockLv() { return Get(Fields::GameUnlockLv); }
    static void SetGameUnlockLv(std::int32_t value) { Set(Fields::GameUnlockLv, value); }
    static std::int32_t GameChapter() { return Get(Fields::GameChapter); }
    static void SetGameChapter(std::int32_t value) { Set(Fields::GameChapter, value); }
    static std::int32_t PlayerLv() { return Get(Fields::PlayerLv); }
    static void SetPlayerLv(std::int32_t value) { Set(Fields::PlayerLv, value); }
    static BigNumber PlayerExp() { return Get(Fields::PlayerExp); }
    static void SetPlayerExp(const BigNumber& value) { Set(Fields::PlayerExp, value); }
    static std::int32_t RankLv() { return Get(Fields::RankLv); }
    static void SetRankLv(std::int32_t value) { Set(Fields::RankLv, value); }
    static std::int32_t RankPoints() { return Get(Fields::RankPoints); }
    static void SetRankPoints(std::int32_t value) { Set(Fields::RankPoints, value); }
    static std::int32_t TaskLine1() { return Get(Fields::TaskLine1); }
    static void SetTaskLine1(std::int32_t value) { Set(Fields::TaskLine1, value); }
    static std::int32_t TaskLine2() { return Get(Fields::TaskLine2); }
    static void SetTaskLine2(std::int32_t value) { Set(Fields::TaskLine2, value); }
    static BigNumber Coins() { return Get(Fields::Coins); }
    static void SetCoins(const BigNumber& value) { Set(Fields::Coins, value); }
    static std::int32_t Gems() { return Get(Fields::Gems); }
    static void SetGems(std::int32_t value) { Set(Fields::Gems, value); }
    static std::int32_t Keys() { return Get(Fields::Keys); }
    static void SetKeys(std::int32_t value) { Set(Fields::Keys, value); }
    static std::int32_t MysteryBoxProgress() { return Get(Fields::MysteryBoxProgress); }
    static void SetMysteryBoxProgress(std::int32_t value) { Set(Fields::MysteryBoxProgress, value); }
    static std::int32_t FreeCoinsCount() { return Get(Fields::FreeCoinsCount); }
    static void SetFreeCoinsCount(std::int32_t value) { Set(Fields::FreeCoinsCount, value); }
    static std::int64_t FreeCoinsTimestamp() { return Get(Fields::FreeCoinsTimestamp); }
    static void SetFreeCoinsTimestamp(std::int64_t value) { Set(Fields::FreeCoinsTimestamp, value); }
    static std::int32_t FreeGemsCount() { return Get(Fields::FreeGemsCount); }
    static void SetFreeGemsCount(std::int32_t value) { Set(Fields::FreeGemsCount, value); }
    static std::int64_t FreeGemsTimestamp() { return Get(Fields::FreeGemsTimestamp); }
    static void SetFreeGemsTimestamp(std::int64_t value) { Set(Fields::FreeGemsTimestamp, value); }
    static bool DailyBooster() { return Get(Fields::DailyBooster); }
    static void SetDailyBooster(bool value) { Set(Fields::DailyBooster, value); }
    static std::int32_t DailyBoosterCount() { return Get(Fields::DailyBoosterCount); }
    static void SetDailyBoosterCount(std::int32_t value) { Set(Fields::DailyBoosterCount, value); }
    static std::int32_t DailyCheckCount() { return Get(Fields::DailyCheckCount); }
    static void SetDailyCheckCount(std::int32_t value) { Set(Fields::DailyCheckCount, value); }
    static std::int64_t DailyCheckTimestamp() { return Get(Fields::DailyCheckTimestamp); }
    static void SetDailyCheckTimestamp(std::int64_t value) { Set(Fields::DailyCheckTimestamp, value); }
    static bool MusicOn() { return Get(Fields::MusicOn); }
    static void SetMusicOn(bool value) { Set(Fields::MusicOn, value); }
    static bool SoundOn() { return Get(Fields::SoundOn); }
    static void SetSoundOn(bool value) { Set(Fields::SoundOn, value); }
    static bool VibrationOn() { return Get(Fields::VibrationOn); }
    static void SetVibrationOn(bool value) { Set(Fields::VibrationOn, value); }
    static std::int32_t LanguageLocale() { return Get(Fields::LanguageLocale); }
    static void SetLanguageLocale(std::int32_t value) { Set(Fields::LanguageLocale, value); }
    static std::int32_t WatchVideoCount() { return Get(Fields::WatchVideoCount); }
    static void SetWatchVideoCount(std::int32_t value) { Set(Fields::WatchVideoCount, value); }
    static std::int32_t WatchInterCount() { return Get(Fields::WatchInterCount); }
    static void SetWatchInterCount(std::int32_t value) { Set(Fields::WatchInterCount, value); }
    static OptionalText SessionToken() { return Get(Fields::SessionToken); }
    static void SetSessionToken(const OptionalText& value) { Set(Fields::SessionToken, value); }
    static OptionalText InstallVersion() { return Get(Fields::InstallVersion); }
    static void SetInstallVersion(const OptionalText& value) { Set(Fields::InstallVersion, value); }
    static bool IsNewUser() { return Get(Fields::IsNewUser); }
    static void SetIsNewUser(bool value) { Set(Fields::IsNewUser, value); }
    static OptionalText UserId() { return Get(Fields::UserId); }
    static void SetUserId(const OptionalText& value) { Set(Fields::UserId, value); }
    static OptionalText UserRId() { return Get(Fields::UserRId); }
    static void SetUserRId(const OptionalText& value) { Set(Fields::UserRId, value); }
    static std::string NetworkCountry() { return Get(Fields::NetworkCountry); }
    static void SetNetworkCountry(const std::string& value) { Set(Fields::NetworkCountry, value); }
    static std::string GAID() { return Get(Fields::GAID); }
    static void SetGAID(const std::string& value) { Set(Fields::GAID, value); }
    static bool AimAssistOn() { return Get(Fields::AimAssistOn); }
    static void SetAimAssistOn(bool value) { Set(Fields::AimAssistOn, value); }

    /// The application's package identifier.
    static std::string AppPkg();
    /// The application's id at the backend.
    static std::string AppId();
    /// The application's version text.
    static std::string AppVersion();
    /// The attribution SDK's identifier of this installation (all three).
    static std::string IDFA();
    static std::string IDFV();
    static std::string AndroidID();
    /// The two-letter code of the system language ("FR"), from the source the game sets at start-up.
    static std::string Language();
    /// Sets where `Language` comes from (the localization's code of the system language); without one,
    /// the language part of the system locale, upper-cased.
    static void SetLanguageSource(std::function<std::string()> source);
    /// The device locale's country code, upper-cased ("US"), or the empty text when the locale has none.
    static std::string Country();
    /// The platform the game runs on: "Linux" on a desktop, "Android" on a phone.
    static std::string Platform();
    /// The local time zone's standard offset from UTC in whole hours, truncated toward zero.
    static std::int32_t TimeZone();
    /// Always empty.
    static std::string MCCMNC();
    static std::string Carrier();
    /// The operating system's description.
    static std::string OsVersion();
    /// The device's model and name.
    static std::string DeviceModel();
    static std::string DeviceName();
};

} // namespace game
