/*
 * Tests the player profile: its defaults, which setters write at once, what survives a restart,
 * and the values taken from the locale, platform and time zone. Most storage tests change the
 * profile through its static accessors, call Restart to drop what is held in memory, and read the
 * values back from storage. The profile instance, platform, language source and environment are
 * shared by the whole process, so tests that change the last three put them back. The last profile
 * test kills a writing child process again and again to check that a save is all or nothing.
 */
#include "support/TempDataDir.h"

#include "data/CommonDataCollection.h"
#include "data/CommonDataKey.h"
#include "data/MD5Encryptor.h"
#include "data/PersistenceManager.h"
#include "data/PlayerDataCollection.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/kv/KeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace game {
namespace {

using Profile = CommonDataCollection;

TEST(CommonDataCollection, FirstLaunchDefaults) {
    testsupport::TempDataDir data;
    EXPECT_TRUE(Profile::IsNewUser());
    EXPECT_EQ(Profile::RateUsLv(), 6);
    EXPECT_EQ(Profile::TaskLine1(), 10001);
    EXPECT_EQ(Profile::TaskLine2(), 20001);
    EXPECT_TRUE(Profile::MusicOn());
    EXPECT_TRUE(Profile::SoundOn());
    EXPECT_TRUE(Profile::VibrationOn());
    EXPECT_EQ(Profile::Coins().ToString(), "0");
    EXPECT_EQ(Profile::SessionToken(), std::nullopt);
    EXPECT_EQ(Profile::NetworkCountry(), "");
    EXPECT_EQ(Profile::GameLv(), 1);
    EXPECT_EQ(Profile::OfflineTimestamp(), 0);
}

TEST(CommonDataCollection, FirstLaunchSequenceSurvivesARestartAndAnUpdate) {
    testsupport::TempDataDir data;
    {
        engine::Host host;
        ASSERT_TRUE(Profile::IsNewUser());
        Profile::SetInstallVersion("0.9.0");
        Profile::SetIsNewUser(false);
        // This equals the default level, yet it is stored all the same: GameLv appears in the text
        // compared below.
        Profile::SetGameLv(1);
        Profile::SetPlayerLv(1);
    }
    data.Restart();
    engine::Host host;
    EXPECT_FALSE(Profile::IsNewUser());
    EXPECT_EQ(Profile::InstallVersion(), "0.9.0");
    // Keys appear in the order in which they were first set, so reordering the setters above
    // changes the expected text.
    EXPECT_EQ(PersistenceManager::Instance().GetPrefs("BaseJsonCollection`1"),
              R"({"InstallVersion":"0.9.0","IsNewUser":false,"GameLv":1,"PlayerLv":1})");
}

TEST(CommonDataCollection, AnAtOnceSetterFlushesThrottledSwitches) {
    testsupport::TempDataDir data;
    {
        engine::Host host;
        Profile::SetVibrationOn(false);
        host.Step(45);
        // Writing the timestamp saves the whole profile, so the pending vibration switch reaches
        // storage with it.
        Profile::SetOfflineTimestamp(1700000000);
    }
    data.Restart();
    EXPECT_FALSE(Profile::VibrationOn());
    EXPECT_EQ(Profile::OfflineTimestamp(), 1700000000);
}

TEST(CommonDataCollection, AThrottledSwitchAloneIsLostWithoutASave) {
    testsupport::TempDataDir data;
    {
        engine::Host host;
        Profile::SetVibrationOn(false);
        // Runs the host five times as long as the test above, to show that passing time alone does
        // not write the switch.
        host.Step(45 * 5);
    }
    data.Restart();
    EXPECT_TRUE(Profile::VibrationOn());
}

TEST(CommonDataCollection, AimAssistIsOnByDefaultForOldSavesAndKeepsItsSwitch) {
    testsupport::TempDataDir data;
    EXPECT_TRUE(Profile::AimAssistOn()) << "first launch";
    // A profile saved before the switch existed.
    PersistenceManager::Instance().SetPrefs("BaseJsonCollection`1", R"({"IsNewUser":false,"MusicOn":false})");
    // The restart drops the profile already loaded by the first check, so the next access reads
    // the planted text.
    data.Restart();
    // Proves that the planted text was read, because a first launch would report a new user and
    // make the later checks meaningless.
    ASSERT_FALSE(Profile::IsNewUser());
    EXPECT_FALSE(Profile::MusicOn());
    EXPECT_TRUE(Profile::AimAssistOn()) << "a save without the switch reads as on";

    Profile::SetAimAssistOn(false);
    Profile::Instance().Save();
    data.Restart();
    EXPECT_FALSE(Profile::AimAssistOn());
    // The lookup returns an optional that is dereferenced here, so the entry must exist; the
    // explicit Save above ensures it.
    EXPECT_NE(PersistenceManager::Instance().GetPrefs("BaseJsonCollection`1")->find(R"("AimAssistOn":false)"),
              std::string::npos);
    Profile::SetAimAssistOn(true);
    Profile::Instance().Save();
    data.Restart();
    EXPECT_TRUE(Profile::AimAssistOn());
    // The switch is a boolean, so a text under its key is refused rather than converted.
    EXPECT_THROW(Profile::CheckStoredValue("AimAssistOn", "yes please"), engine::FormatError);
}

TEST(CommonDataCollection, BigNumbersGoThroughTheirTextForm) {
    testsupport::TempDataDir data;
    // No Save follows these setters, and a restart does not write pending values, so at least the
    // last setter must write the profile itself.
    Profile::SetCoins(BigNumber(123456789.0, 0));
    Profile::SetPlayerExp(BigNumber(42.0, 0));
    data.Restart();
    EXPECT_EQ(Profile::Coins().ToString(), BigNumber(123456789.0, 0).ToString());
    EXPECT_EQ(Profile::PlayerExp().ToString(), "42");
}

// Sets LC_ALL for one test and puts the old value back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale) {
        // An optional keeps an unset variable apart from an empty one. The text is copied because
        // the pointer from getenv may become invalid once setenv runs.
        if (const char* old = std::getenv("LC_ALL")) {
            previous = old;
        }
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale() {
        if (previous) {
            setenv("LC_ALL", previous->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

private:
    std::optional<std::string> previous;
};

TEST(CommonDataCollection, CountryAndLanguageComeFromTheLocaleOrTheGamesSource) {
    {
        ScopedLocale locale("fr_CA.UTF-8");
        EXPECT_EQ(Profile::Country(), "CA");
        EXPECT_EQ(Profile::Language(), "FR");
        // A set source wins over the locale, which still says French here.
        Profile::SetLanguageSource([] { return std::string("IW"); });
        EXPECT_EQ(Profile::Language(), "IW");
        // The source is shared by the process and would outlast this test; null brings back the
        // locale, as the "EN" check below shows.
        Profile::SetLanguageSource(nullptr);
    }
    ScopedLocale locale("C");
    EXPECT_EQ(Profile::Country(), "US") << "no locale reads as en_US";
    EXPECT_EQ(Profile::Language(), "EN");
}

TEST(CommonDataCollection, ReportsDeviceFacts) {
    testsupport::TempDataDir data;
    EXPECT_EQ(Profile::Platform(), "Linux");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(Profile::Platform(), "Android");
    // Puts the platform back, since the override would otherwise reach the checks that follow.
    engine::Application::Reset();
    EXPECT_EQ(Profile::MCCMNC(), "");
    EXPECT_EQ(Profile::Carrier(), "");
    EXPECT_EQ(Profile::AppVersion(), engine::Application::Version());
    EXPECT_EQ(Profile::AppPkg(), engine::Application::Identifier());
    EXPECT_EQ(Profile::AppId(), "pop-arena");
    const std::string id = Profile::IDFA();
    EXPECT_EQ(id.size(), 36u);
    // IDFA, AndroidID and IDFV all give the same installation id, and the restart shows that it is
    // stored rather than made anew.
    EXPECT_EQ(Profile::AndroidID(), id);
    data.Restart();
    EXPECT_EQ(Profile::IDFV(), id) << "the installation id is kept";
    EXPECT_FALSE(Profile::OsVersion().empty());
    EXPECT_FALSE(Profile::DeviceModel().empty());
    EXPECT_FALSE(Profile::DeviceName().empty());
}

// POSIX zone texts give the offset west of UTC, so "IST-5:30" lies 5.5 hours east and reads as 5.
// "NST3:30NDT" is -3.5 and must give -3, where rounding down would give -4. "CET-1CEST" must give
// 1 in summer too, because daylight time is not counted.
TEST(CommonDataCollection, TimeZoneIsTheStandardOffsetTruncated) {
    struct Case {
        const char* zone;
        int hours;
    };
    const char* previous = std::getenv("TZ");
    // Copies the old value before the loop overwrites it; afterwards the pointer only tells
    // whether the variable was set at all.
    const std::string saved = previous ? previous : "";
    for (const Case& c :
         {Case{"IST-5:30", 5}, Case{"NST3:30NDT", -3}, Case{"UTC0", 0}, Case{"CET-1CEST", 1}}) {
        setenv("TZ", c.zone, 1);
        EXPECT_EQ(Profile::TimeZone(), c.hours) << c.zone;
    }
    previous ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
}

TEST(PlayerDataCollection, KeepsTheBestScoreApartFromTheProfile) {
    testsupport::TempDataDir data;
    EXPECT_EQ(PlayerDataCollection::Instance().GetValue<std::string>("BestScore", "0"), "0");
    PlayerDataCollection::Instance().SetValue<std::string>("BestScore", "1.5K");
    PlayerDataCollection::Instance().Save();
    data.Restart();
    EXPECT_EQ(PlayerDataCollection::Instance().GetValue<std::string>("BestScore", "0"), "1.5K");
    // BestScore belongs to a collection of its own, so the profile must not gain the key.
    EXPECT_FALSE(Profile::Instance().Contains("BestScore"));
}

// A child saves the profile in a loop, three values equal to the round each time, and is killed at a
// different moment each time; every reopening must find one whole round, never a mix or a torn store.
TEST(CommonDataCollection, SurvivesAKilledProcessManyTimes) {
    testsupport::TempDataDir data;
    const std::string hashed = MD5Encryptor::Encrypt("BaseJsonCollection`1");
    std::int64_t lastSeen = -1;
    for (int attempt = 0; attempt < 25; ++attempt) {
        int progress[2];
        // The child writes one byte per finished round and the parent reads them, which lets the
        // parent know how far the disk has got.
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            // Reopens the data in the child, so it starts from what is on disk and not from the
            // memory copied by fork.
            data.Restart();
            // With nothing stored this is 0, so the first round is 1. Later children go on from
            // the last whole round, which makes the numbers grow across attempts.
            const std::int64_t start = Profile::OfflineTimestamp();
            for (std::int64_t round = start + 1;; ++round) {
                Profile::Store& store = Profile::Instance();
                store.SetValue<std::int64_t>(CommonDataKey::GuideStep, round);
                store.SetValue<std::int64_t>(CommonDataKey::Gems, round);
                store.SetValue<std::string>(CommonDataKey::UserId, "user-" + std::to_string(round));
                // Must come last: this setter saves the profile at once and takes the three values
                // set above with it. Moved earlier, it would store a mix of two rounds.
                Profile::SetOfflineTimestamp(round);
                // A tick tells the parent the round is on disk; later rounds may be in flight.
                engine::KeyValueStore::Default().WaitForWriter();
                const char tick = 1;
                (void)!write(progress[1], &tick, 1);
            }
        }
        // Once the parent's copy of the write end is closed, a child that dies early makes read
        // return 0, so the check fails instead of waiting forever.
        close(progress[1]);
        // Let the child save a varying number of rounds, then kill it wherever it is.
        char tick;
        // Waits for 1 to 7 ticks: attempt 0 takes one, attempt 6 takes seven and attempt 7 starts
        // again at one.
        for (int i = 0; i < 1 + attempt % 7; ++i) {
            ASSERT_EQ(read(progress[0], &tick, 1), 1);
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing is still writing when the parent
        // reopens the data.
        waitpid(child, &status, 0);
        close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        data.Restart();
        const std::int64_t round = Profile::OfflineTimestamp();
        // At least one tick was read, so at least one new round is on disk and the number must
        // grow strictly.
        EXPECT_GT(round, lastSeen) << "a saved round never goes back";
        // The fallback -1 never equals a round, so a missing value fails just like a stale one.
        EXPECT_EQ(Profile::Instance().GetValue<std::int64_t>(CommonDataKey::GuideStep, -1), round);
        EXPECT_EQ(Profile::Instance().GetValue<std::int64_t>(CommonDataKey::Gems, -1), round);
        EXPECT_EQ(Profile::Instance().GetValue<std::string>(CommonDataKey::UserId, ""),
                  "user-" + std::to_string(round));
        lastSeen = round;
    }
    // Each of the 25 attempts adds at least one round, starting from round 1.
    EXPECT_GE(lastSeen, 25);
}

} // namespace
} // namespace game
