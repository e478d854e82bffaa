/*
 * Turns typed property calls into reads and writes of one shared store, giving each stored key a
 * fixed value type and default. A getter asks the store for its key and passes the default along;
 * a setter goes through Write, which changes the store and then, depending on a flag, saves it. No
 * property keeps a copy of its own, so a read after a write goes back to the same store. The
 * getters from AppPkg onward bypass the store and report facts about the application and device.
 */
#include "data/CommonDataCollection.h"

#include "audio/AndroidToolHelper.h"
#include "data/CommonDataKey.h"
#include "data/NetworkConfigLoader.h"
#include "engine/core/Application.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/DeviceInfo.h"
#include "ui/LanguageUtils.h"

namespace game {

namespace {

constexpr bool AtOnce = true;
constexpr bool Throttled = false;

// Shared path of the stored setters. Callers spell out E instead of letting it be deduced, because
// the getter of the same key reads with that exact type; a type change has to be made in both
// places, or the stored value and the read no longer agree.
template <typename E> void Write(const std::string& key, E value, bool atOnce) {
    // The singleton is the store itself, not a CommonDataCollection: the base class is a Singleton
    // of the JSON collection, and this class only groups static functions around it.
    CommonDataCollection::Store& store = CommonDataCollection::Instance();
    // The change has to reach the store before Save, or the save would write out the previous
    // value. The local value must not be read after the move.
    store.SetValue<E>(key, std::move(value));
    // Save takes no key and covers the store as a whole: SetMusicOn(false) followed by SetGems(5)
    // gets both changes saved by the second call.
    if (atOnce) {
        store.Save();
    }
}

} // namespace

// A result of 0 can mean a stored 0 or no entry yet; a caller that has to tell the two apart
// cannot do so through this getter.
std::int64_t CommonDataCollection::OfflineTimestamp() {
    return Instance().GetValue<std::int64_t>(CommonDataKey::OfflineTimestamp, 0);
}
void CommonDataCollection::SetOfflineTimestamp(std::int64_t value) {
    Write<std::int64_t>(CommonDataKey::OfflineTimestamp, value, AtOnce);
}

std::int64_t CommonDataCollection::LastServerTimestampMS() {
    return Instance().GetValue<std::int64_t>(CommonDataKey::LastServerTimestampMS, 0);
}
void CommonDataCollection::SetLastServerTimestampMS(std::int64_t value) {
    Write<std::int64_t>(CommonDataKey::LastServerTimestampMS, value, AtOnce);
}

std::int64_t CommonDataCollection::DailyBoosterTimestamp() {
    return Instance().GetValue<std::int64_t>(CommonDataKey::DailyBoosterTimestamp, 0);
}
void CommonDataCollection::SetDailyBoosterTimestamp(std::int64_t value) {
    Write<std::int64_t>(CommonDataKey::DailyBoosterTimestamp, value, AtOnce);
}

std::int32_t CommonDataCollection::GuideStep() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::GuideStep, 0);
}
void CommonDataCollection::SetGuideStep(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::GuideStep, value, AtOnce);
}

// A missing entry reads as 6 here, unlike the other getters ending in Lv, which start at 1, so the
// defaults cannot be merged.
std::int32_t CommonDataCollection::RateUsLv() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::RateUsLv, 6);
}
void CommonDataCollection::SetRateUsLv(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::RateUsLv, value, AtOnce);
}

std::int32_t CommonDataCollection::GameLv() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::GameLv, 1);
}
void CommonDataCollection::SetGameLv(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::GameLv, value, AtOnce);
}

std::int32_t CommonDataCollection::GameUnlockLv() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::GameUnlockLv, 1);
}
void CommonDataCollection::SetGameUnlockLv(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::GameUnlockLv, value, AtOnce);
}

std::int32_t CommonDataCollection::GameChapter() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::GameChapter, 1);
}
void CommonDataCollection::SetGameChapter(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::GameChapter, value, AtOnce);
}

std::int32_t CommonDataCollection::PlayerLv() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::PlayerLv, 1);
}
void CommonDataCollection::SetPlayerLv(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::PlayerLv, value, AtOnce);
}

// The amount is stored as text and parsed anew on each call, so keep the result in a local when it
// is needed several times. The default is "0" rather than an empty string, which gives Parse a
// number to read in a fresh profile.
BigNumber CommonDataCollection::PlayerExp() {
    return BigNumber::Parse(Instance().GetValue<std::string>(CommonDataKey::PlayerExp, "0"));
}
// This text is the only stored form of the amount, so whatever ToString writes must be readable by
// Parse. A change to either format also affects profiles that are already saved.
void CommonDataCollection::SetPlayerExp(const BigNumber& value) {
    Write<std::string>(CommonDataKey::PlayerExp, value.ToString(), AtOnce);
}

std::int32_t CommonDataCollection::RankLv() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::RankLv, 1);
}
void CommonDataCollection::SetRankLv(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::RankLv, value, AtOnce);
}

std::int32_t CommonDataCollection::RankPoints() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::RankPoints, 0);
}
void CommonDataCollection::SetRankPoints(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::RankPoints, value, AtOnce);
}

std::int32_t CommonDataCollection::TaskLine1() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::TaskLine1, 10001);
}
void CommonDataCollection::SetTaskLine1(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::TaskLine1, value, AtOnce);
}

std::int32_t CommonDataCollection::TaskLine2() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::TaskLine2, 20001);
}
void CommonDataCollection::SetTaskLine2(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::TaskLine2, value, AtOnce);
}

BigNumber CommonDataCollection::Coins() {
    return BigNumber::Parse(Instance().GetValue<std::string>(CommonDataKey::Coins, "0"));
}
// Replaces the balance instead of adding to it: to add 50 to 200, a caller reads Coins, adds, and
// passes 250.
void CommonDataCollection::SetCoins(const BigNumber& value) {
    Write<std::string>(CommonDataKey::Coins, value.ToString(), AtOnce);
}

std::int32_t CommonDataCollection::Gems() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::Gems, 0);
}
void CommonDataCollection::SetGems(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::Gems, value, AtOnce);
}

std::int32_t CommonDataCollection::Keys() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::Keys, 0);
}
void CommonDataCollection::SetKeys(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::Keys, value, AtOnce);
}

std::int32_t CommonDataCollection::MysteryBoxProgress() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::MysteryBoxProgress, 0);
}
void CommonDataCollection::SetMysteryBoxProgress(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::MysteryBoxProgress, value, AtOnce);
}

std::int32_t CommonDataCollection::FreeCoinsCount() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::FreeCoinsCount, 0);
}
// Saves the count alone. FreeCoinsTimestamp has its own key and its own save, so a caller that
// updates both does it in two steps, and a stop between them leaves only the first one stored.
void CommonDataCollection::SetFreeCoinsCount(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::FreeCoinsCount, value, AtOnce);
}

std::int64_t CommonDataCollection::FreeCoinsTimestamp() {
    return Instance().GetValue<std::int64_t>(CommonDataKey::FreeCoinsTimestamp, 0);
}
void CommonDataCollection::SetFreeCoinsTimestamp(std::int64_t value) {
    Write<std::int64_t>(CommonDataKey::FreeCoinsTimestamp, value, AtOnce);
}

std::int32_t CommonDataCollection::FreeGemsCount() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::FreeGemsCount, 0);
}
void CommonDataCollection::SetFreeGemsCount(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::FreeGemsCount, value, AtOnce);
}

std::int64_t CommonDataCollection::FreeGemsTimestamp() {
    return Instance().GetValue<std::int64_t>(CommonDataKey::FreeGemsTimestamp, 0);
}
void CommonDataCollection::SetFreeGemsTimestamp(std::int64_t value) {
    Write<std::int64_t>(CommonDataKey::FreeGemsTimestamp, value, AtOnce);
}

bool CommonDataCollection::DailyBooster() {
    return Instance().GetValue<bool>(CommonDataKey::DailyBooster, false);
}
// The flag, DailyBoosterCount and DailyBoosterTimestamp are three separate entries; setting the
// flag neither raises the count nor records a time.
void CommonDataCollection::SetDailyBooster(bool value) {
    Write<bool>(CommonDataKey::DailyBooster, value, AtOnce);
}

std::int32_t CommonDataCollection::DailyBoosterCount() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::DailyBoosterCount, 0);
}
void CommonDataCollection::SetDailyBoosterCount(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::DailyBoosterCount, value, AtOnce);
}

std::int32_t CommonDataCollection::DailyCheckCount() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::DailyCheckCount, 0);
}
void CommonDataCollection::SetDailyCheckCount(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::DailyCheckCount, value, AtOnce);
}

std::int64_t CommonDataCollection::DailyCheckTimestamp() {
    return Instance().GetValue<std::int64_t>(CommonDataKey::DailyCheckTimestamp, 0);
}
void CommonDataCollection::SetDailyCheckTimestamp(std::int64_t value) {
    Write<std::int64_t>(CommonDataKey::DailyCheckTimestamp, value, AtOnce);
}

bool CommonDataCollection::MusicOn() {
    return Instance().GetValue<bool>(CommonDataKey::MusicOn, true);
}
// Only records the choice; no audio call is made here. Repeated toggling forces no save per flip,
// and code that needs the setting written at once has to call Save on the store or use one of the
// saving setters afterwards.
void CommonDataCollection::SetMusicOn(bool value) {
    Write<bool>(CommonDataKey::MusicOn, value, Throttled);
}

bool CommonDataCollection::SoundOn() {
    return Instance().GetValue<bool>(CommonDataKey::SoundOn, true);
}
void CommonDataCollection::SetSoundOn(bool value) {
    Write<bool>(CommonDataKey::SoundOn, value, Throttled);
}

bool CommonDataCollection::VibrationOn() {
    return Instance().GetValue<bool>(CommonDataKey::VibrationOn, true);
}
void CommonDataCollection::SetVibrationOn(bool value) {
    Write<bool>(CommonDataKey::VibrationOn, value, Throttled);
}

std::int32_t CommonDataCollection::LanguageLocale() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::LanguageLocale, 0);
}
void CommonDataCollection::SetLanguageLocale(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::LanguageLocale, value, Throttled);
}

std::int32_t CommonDataCollection::WatchVideoCount() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::WatchVideoCount, 0);
}
void CommonDataCollection::SetWatchVideoCount(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::WatchVideoCount, value, Throttled);
}

std::int32_t CommonDataCollection::WatchInterCount() {
    return Instance().GetValue<std::int32_t>(CommonDataKey::WatchInterCount, 0);
}
void CommonDataCollection::SetWatchInterCount(std::int32_t value) {
    Write<std::int32_t>(CommonDataKey::WatchInterCount, value, Throttled);
}

// The optional lets a caller tell "no token" from an empty one, so the result has to be checked
// before its value is used.
std::optional<std::string> CommonDataCollection::SessionToken() {
    return Instance().GetValue<std::optional<std::string>>(CommonDataKey::SessionToken, std::nullopt);
}
// An empty optional takes the same path as a real token: it is handed to the store under the same
// key and saved at once, so clearing the token needs no separate method.
void CommonDataCollection::SetSessionToken(const std::optional<std::string>& value) {
    Write<std::optional<std::string>>(CommonDataKey::SessionToken, value, AtOnce);
}

std::optional<std::string> CommonDataCollection::InstallVersion() {
    return Instance().GetValue<std::optional<std::string>>(CommonDataKey::InstallVersion, std::nullopt);
}
void CommonDataCollection::SetInstallVersion(const std::optional<std::string>& value) {
    Write<std::optional<std::string>>(CommonDataKey::InstallVersion, value, AtOnce);
}

// A profile without this entry counts as new; the result turns false only once SetIsNewUser(false)
// has stored it.
bool CommonDataCollection::IsNewUser() {
    return Instance().GetValue<bool>(CommonDataKey::IsNewUser, true);
}
void CommonDataCollection::SetIsNewUser(bool value) {
    Write<bool>(CommonDataKey::IsNewUser, value, AtOnce);
}

std::optional<std::string> CommonDataCollection::UserId() {
    return Instance().GetValue<std::optional<std::string>>(CommonDataKey::UserId, std::nullopt);
}
void CommonDataCollection::SetUserId(const std::optional<std::string>& value) {
    Write<std::optional<std::string>>(CommonDataKey::UserId, value, AtOnce);
}

std::optional<std::string> CommonDataCollection::UserRId() {
    return Instance().GetValue<std::optional<std::string>>(CommonDataKey::UserRId, std::nullopt);
}
void CommonDataCollection::SetUserRId(const std::optional<std::string>& value) {
    Write<std::optional<std::string>>(CommonDataKey::UserRId, value, AtOnce);
}

// A plain string, unlike UserId, so an empty result covers both "not set yet" and "set to empty".
std::string CommonDataCollection::NetworkCountry() {
    return Instance().GetValue<std::string>(CommonDataKey::NetworkCountry, std::string());
}
void CommonDataCollection::SetNetworkCountry(const std::string& value) {
    Write<std::string>(CommonDataKey::NetworkCountry, value, Throttled);
}

std::string CommonDataCollection::GAID() {
    return Instance().GetValue<std::string>(CommonDataKey::GAID, std::string());
}
void CommonDataCollection::SetGAID(const std::string& value) {
    Write<std::string>(CommonDataKey::GAID, value, AtOnce);
}

std::string CommonDataCollection::AppPkg() {
    return engine::Application::Identifier();
}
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
// Follows the system setting, not the LanguageLocale entry: changing the language stored in the
// profile does not change this result.
std::string CommonDataCollection::Language() {
    return LanguageUtils::Get2LetterISOCodeFromSystemLanguage();
}
std::string CommonDataCollection::Country() {
    return AndroidToolHelper::GetCountry();
}
std::string CommonDataCollection::Platform() {
    return "Android";
}
std::int32_t CommonDataCollection::TimeZone() {
    // Integer division drops the part hour: 19800 seconds (UTC+5:30) gives 5, and -12600
    // (UTC-3:30) gives -3, not -4. Since the standard offset is used, daylight saving adds no
    // hour.
    return engine::DeviceInfo::StandardUtcOffsetSeconds() / 3600;
}
std::string CommonDataCollection::MCCMNC() {
    return std::string();
}
std::string CommonDataCollection::Carrier() {
    return std::string();
}
// This and the two getters below ask DeviceInfo on each call and have no setter, so their values
// are not part of the saved profile.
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
