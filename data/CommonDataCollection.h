#pragma once

#include "data/BaseJsonCollection.h"
#include "data/Storage.h"
#include "foundation/BigNumber.h"
#include "foundation/Singleton.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// The player profile: one static property per key of `CommonDataKey`, all in one JSON collection in the
/// key-value store. Most setters save the whole profile at once (and with it every pending change); the
/// sound, vibration, language and ad-counter switches only change the cache and follow the write throttle.
/// A few read-only properties report facts about the application and the device.
class CommonDataCollection : public Singleton<BaseJsonCollection<Storage::PLAYER_PREFS>> {
public:
    using Store = BaseJsonCollection<Storage::PLAYER_PREFS>;

    /// Default 0; the setter saves at once.
    static std::int64_t OfflineTimestamp();
    static void SetOfflineTimestamp(std::int64_t value);
    /// Default 0; the setter saves at once.
    static std::int64_t LastServerTimestampMS();
    static void SetLastServerTimestampMS(std::int64_t value);
    /// Default 0; the setter saves at once.
    static std::int64_t DailyBoosterTimestamp();
    static void SetDailyBoosterTimestamp(std::int64_t value);
    /// Default 0; the setter saves at once.
    static std::int32_t GuideStep();
    static void SetGuideStep(std::int32_t value);
    /// Default 6; the setter saves at once.
    static std::int32_t RateUsLv();
    static void SetRateUsLv(std::int32_t value);
    /// Default 1; the setter saves at once.
    static std::int32_t GameLv();
    static void SetGameLv(std::int32_t value);
    /// Default 1; the setter saves at once.
    static std::int32_t GameUnlockLv();
    static void SetGameUnlockLv(std::int32_t value);
    /// Default 1; the setter saves at once.
    static std::int32_t GameChapter();
    static void SetGameChapter(std::int32_t value);
    /// Default 1; the setter saves at once.
    static std::int32_t PlayerLv();
    static void SetPlayerLv(std::int32_t value);
    /// Default 0; the setter saves at once.
    static BigNumber PlayerExp();
    static void SetPlayerExp(const BigNumber& value);
    /// Default 1; the setter saves at once.
    static std::int32_t RankLv();
    static void SetRankLv(std::int32_t value);
    /// Default 0; the setter saves at once.
    static std::int32_t RankPoints();
    static void SetRankPoints(std::int32_t value);
    /// Default 10001; the setter saves at once.
    static std::int32_t TaskLine1();
    static void SetTaskLine1(std::int32_t value);
    /// Default 20001; the setter saves at once.
    static std::int32_t TaskLine2();
    static void SetTaskLine2(std::int32_t value);
    /// Default 0; the setter saves at once.
    static BigNumber Coins();
    static void SetCoins(const BigNumber& value);
    /// Default 0; the setter saves at once.
    static std::int32_t Gems();
    static void SetGems(std::int32_t value);
    /// Default 0; the setter saves at once.
    static std::int32_t Keys();
    static void SetKeys(std::int32_t value);
    /// Default 0; the setter saves at once.
    static std::int32_t MysteryBoxProgress();
    static void SetMysteryBoxProgress(std::int32_t value);
    /// Default 0; the setter saves at once.
    static std::int32_t FreeCoinsCount();
    static void SetFreeCoinsCount(std::int32_t value);
    /// Default 0; the setter saves at once.
    static std::int64_t FreeCoinsTimestamp();
    static void SetFreeCoinsTimestamp(std::int64_t value);
    /// Default 0; the setter saves at once.
    static std::int32_t FreeGemsCount();
    static void SetFreeGemsCount(std::int32_t value);
    /// Default 0; the setter saves at once.
    static std::int64_t FreeGemsTimestamp();
    static void SetFreeGemsTimestamp(std::int64_t value);
    /// Default false; the setter saves at once.
    static bool DailyBooster();
    static void SetDailyBooster(bool value);
    /// Default 0; the setter saves at once.
    static std::int32_t DailyBoosterCount();
    static void SetDailyBoosterCount(std::int32_t value);
    /// Default 0; the setter saves at once.
    static std::int32_t DailyCheckCount();
    static void SetDailyCheckCount(std::int32_t value);
    /// Default 0; the setter saves at once.
    static std::int64_t DailyCheckTimestamp();
    static void SetDailyCheckTimestamp(std::int64_t value);
    /// Default true; the setter is throttled.
    static bool MusicOn();
    static void SetMusicOn(bool value);
    /// Default true; the setter is throttled.
    static bool SoundOn();
    static void SetSoundOn(bool value);
    /// Default true; the setter is throttled.
    static bool VibrationOn();
    static void SetVibrationOn(bool value);
    /// Default 0; the setter is throttled.
    static std::int32_t LanguageLocale();
    static void SetLanguageLocale(std::int32_t value);
    /// Default 0; the setter is throttled.
    static std::int32_t WatchVideoCount();
    static void SetWatchVideoCount(std::int32_t value);
    /// Default 0; the setter is throttled.
    static std::int32_t WatchInterCount();
    static void SetWatchInterCount(std::int32_t value);
    /// Default none; the setter saves at once.
    static std::optional<std::string> SessionToken();
    static void SetSessionToken(const std::optional<std::string>& value);
    /// Default none; the setter saves at once.
    static std::optional<std::string> InstallVersion();
    static void SetInstallVersion(const std::optional<std::string>& value);
    /// Default true; the setter saves at once.
    static bool IsNewUser();
    static void SetIsNewUser(bool value);
    /// Default none; the setter saves at once.
    static std::optional<std::string> UserId();
    static void SetUserId(const std::optional<std::string>& value);
    /// Default none; the setter saves at once.
    static std::optional<std::string> UserRId();
    static void SetUserRId(const std::optional<std::string>& value);
    /// Default empty; the setter is throttled.
    static std::string NetworkCountry();
    static void SetNetworkCountry(const std::string& value);
    /// Default empty; the setter saves at once.
    static std::string GAID();
    static void SetGAID(const std::string& value);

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
    /// The two-letter code of the system language ("FR").
    static std::string Language();
    /// The device locale's country code, upper-cased.
    static std::string Country();
    /// Always "Android".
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
