/*
 * Holds the key texts under which the profile's properties are stored. The field table in
 * `CommonDataCollection` refers to these strings by reference, and its getters, setters and
 * stored-value check all find a property through them. The texts are part of the save format:
 * after a change to one, values saved under the former text are no longer found and the property
 * reads as its fallback.
 */
#pragma once

#include <string>

namespace game {

/// Keys of the player profile; each text equals its field's name.
class CommonDataKey {
public:
    // Inline gives the whole program one object per key, so the references kept in the field table
    // stay valid until static destruction.
    static inline const std::string InstallVersion = "InstallVersion";
    static inline const std::string SessionToken = "SessionToken";
    // Reads as true while absent, so a profile without this key counts as a new user.
    static inline const std::string IsNewUser = "IsNewUser";
    static inline const std::string LastServerTimestampMS = "LastServerTimestampMS";
    static inline const std::string OfflineTimestamp = "OfflineTimestamp";
    static inline const std::string DailyBoosterCount = "DailyBoosterCount";
    static inline const std::string DailyBoosterTimestamp = "DailyBoosterTimestamp";
    static inline const std::string GuideStep = "GuideStep";
    static inline const std::string RateUsLv = "RateUsLv";
    static inline const std::string GameLv = "GameLv";
    static inline const std::string GameUnlockLv = "GameUnlockLv";
    static inline const std::string GameChapter = "GameChapter";
    static inline const std::string PlayerLv = "PlayerLv";
    static inline const std::string PlayerExp = "PlayerExp";
    static inline const std::string RankLv = "RankLv";
    static inline const std::string RankPoints = "RankPoints";
    // Held as a big number and stored as text, like `PlayerExp`, whereas `Gems` and `Keys` are
    // 32-bit integers.
    static inline const std::string Coins = "Coins";
    static inline const std::string Gems = "Gems";
    static inline const std::string Keys = "Keys";
    // The two task lines start from different values when absent: 10001 here and 20001 for
    // `TaskLine2`.
    static inline const std::string TaskLine1 = "TaskLine1";
    static inline const std::string TaskLine2 = "TaskLine2";
    static inline const std::string MysteryBoxProgress = "MysteryBoxProgress";
    static inline const std::string FreeCoinsCount = "FreeCoinsCount";
    static inline const std::string FreeCoinsTimestamp = "FreeCoinsTimestamp";
    static inline const std::string FreeGemsCount = "FreeGemsCount";
    static inline const std::string FreeGemsTimestamp = "FreeGemsTimestamp";
    static inline const std::string DailyBooster = "DailyBooster";
    static inline const std::string DailyCheckCount = "DailyCheckCount";
    static inline const std::string DailyCheckTimestamp = "DailyCheckTimestamp";
    // Changes to this and the next five keys stay in the cache until the throttled write or the
    // next full save.
    static inline const std::string MusicOn = "MusicOn";
    static inline const std::string SoundOn = "SoundOn";
    static inline const std::string VibrationOn = "VibrationOn";
    static inline const std::string LanguageLocale = "LanguageLocale";
    static inline const std::string WatchVideoCount = "WatchVideoCount";
    static inline const std::string WatchInterCount = "WatchInterCount";
    static inline const std::string GAID = "GAID";
    // Optional text, as is `UserRId`: an absent key reads as no value, which differs from an empty
    // text.
    static inline const std::string UserId = "UserId";
    static inline const std::string UserRId = "UserRId";
    static inline const std::string NetworkCountry = "NetworkCountry";
    static inline const std::string AimAssistOn = "AimAssistOn";
};

} // namespace game
