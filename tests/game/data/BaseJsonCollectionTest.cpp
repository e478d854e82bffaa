/*
 * Checks how a profile keeps values in memory, when it writes them to the stored preferences as
 * JSON, and what a later start reads back. A change reaches storage only if more than ten seconds
 * of game clock have passed since the load or the last write; otherwise it waits for a later
 * change or an explicit save. The tests therefore move the clock by host frames or by hand, and
 * compare the stored text directly. Restarting the temporary data folder plays the part of a new
 * process.
 */
#include "support/TempDataDir.h"

#include "data/AESEncryptor.h"
#include "data/BaseJsonCollection.h"
#include "data/MD5Encryptor.h"
#include "data/PersistenceManager.h"
#include "data/Storage.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/kv/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

using Profile = BaseJsonCollection<Storage::PLAYER_PREFS>;

// The profile's JSON as it is stored now, or none.
std::optional<std::string> StoredJson() {
    // Reads past the profile object, so changes that exist only in its memory do not show up here.
    return PersistenceManager::Instance().GetPrefs("BaseJsonCollection`1");
}

// Runs the host for about `seconds` of game clock.
void Advance(engine::Host& host, double seconds) {
    // Rounds up to whole frames of 1/45 s: 3 seconds are 135 frames. With the time scale at zero
    // the frames still run but the clock stands still.
    host.Step(static_cast<int>(std::ceil(seconds * 45.0)));
}

TEST(BaseJsonCollection, FirstLaunchGivesDefaults) {
    testsupport::TempDataDir data;
    Profile profile;
    EXPECT_EQ(profile.GetValue("GameLv", 1), 1);
    EXPECT_EQ(profile.GetValue<std::string>("Name", "none"), "none");
    EXPECT_EQ(StoredJson(), std::nullopt) << "loading writes nothing";
}

TEST(BaseJsonCollection, ChangesWithinTenSecondsWaitForALaterChange) {
    testsupport::TempDataDir data;
    engine::Host host;
    Profile profile;
    Advance(host, 3);
    profile.SetValue("a", 1);
    Advance(host, 3);
    profile.SetValue("b", 2);
    EXPECT_EQ(StoredJson(), std::nullopt);
    Advance(host, 5); // 11 s after the load
    // No timer does the writing: the limit is tested when a value is set, so this change carries
    // the waiting "a" and "b" along with it.
    profile.SetValue("c", 3);
    EXPECT_EQ(StoredJson(), R"({"a":1,"b":2,"c":3})");
    profile.SetValue("d", 4);
    EXPECT_EQ(StoredJson(), R"({"a":1,"b":2,"c":3})") << "the write restarted the throttle";
}

// Moves the game clock to exactly `seconds` (binary fractions add up without rounding).
void ClockTo(double seconds) {
    while (engine::Time::TimeSinceStart() < seconds) {
        // Each frame adds at most a quarter second and the last one just the remainder, so the
        // clock lands on the target.
        engine::Time::BeginFrame(std::min(0.25, seconds - engine::Time::TimeSinceStart()));
    }
}

TEST(BaseJsonCollection, TheThrottleOpensJustAfterTenSecondsFromTheLoadOrTheLastWrite) {
    testsupport::TempDataDir data;
    engine::Time::Reset();
    ClockTo(5.0);
    Profile profile; // loads late, at 5 s: its ten seconds count from here, not from the start
    // The load at 5 s closes the throttle up to and including 15 s. The write at 15 + 1/64 s moves
    // that limit to 25 + 1/64 s, where the change must still wait, and one more 64th opens it. The
    // steps depend on each other and must run in this order.
    const struct {
        double at;
        const char* key;
        bool writes;
    } steps[] = {
        {15.0 - 1.0 / 64, "under", false}, {15.0, "exactly", false},        {15.0 + 1.0 / 64, "after", true},
        {25.0 + 1.0 / 64, "again", false}, {25.0 + 2.0 / 64, "past", true},
    };
    std::string expected = "{";
    for (const auto& step : steps) {
        ClockTo(step.at);
        profile.SetValue(step.key, 1);
        // Keys are added even when the step does not write, because the next write has to contain
        // the held-back ones too, in the order they were set.
        expected += std::string(expected.size() > 1 ? "," : "") + "\"" + step.key + "\":1";
        if (step.writes) {
            EXPECT_EQ(StoredJson(), expected + "}") << step.key << " at " << step.at << " s";
        } else {
            EXPECT_NE(StoredJson(), expected + "}") << step.key << " at " << step.at << " s wrote";
        }
    }
    // The clock is shared by the whole process, so it is put back for the tests that follow.
    engine::Time::Reset();
}

TEST(BaseJsonCollection, AStoredNullLoadsEmptyAndStaysWhereItIs) {
    testsupport::TempDataDir data;
    PersistenceManager::Instance().SetPrefs("BaseJsonCollection`1", "null");
    Profile profile;
    EXPECT_EQ(profile.GetValue("GameLv", 1), 1);
    EXPECT_EQ(StoredJson(), "null") << "a null save is an empty profile, not damage to move aside";
}

TEST(BaseJsonCollection, AStoppedClockNeverPassesTheThrottleOnlySaveWrites) {
    testsupport::TempDataDir data;
    engine::Host host;
    Profile profile;
    engine::Time::SetTimeScale(0.0f);
    Advance(host, 60);
    profile.SetValue("a", 1);
    profile.SetValue("a", 2);
    EXPECT_EQ(StoredJson(), std::nullopt);
    profile.Save();
    EXPECT_EQ(StoredJson(), R"({"a":2})");
}

TEST(BaseJsonCollection, UnsavedChangeIsLostAtTheEndOfTheProcess) {
    testsupport::TempDataDir data;
    // The temporary profile is destroyed at the end of this statement, and its destruction does
    // not save.
    Profile().SetValue("a", 1);
    data.Restart();
    EXPECT_EQ(Profile().GetValue("a", 0), 0);
}

TEST(BaseJsonCollection, ReloadKeepsValuesKindsAndOrder) {
    testsupport::TempDataDir data;
    {
        // The inner scope ends the first host and profile before the restart, so the values below
        // can come only from storage.
        engine::Host host;
        Profile profile;
        profile.SetValue("z", 7);
        profile.SetValue("big", std::int64_t{1} << 40);
        profile.SetValue("on", true);
        profile.SetValue("name", std::string("pöp"));
        // Setting a key again replaces its value but keeps its first position, so "z" still leads
        // the stored text.
        profile.SetValue("z", 8);
        profile.Save();
    }
    data.Restart();
    engine::Host host;
    Profile profile;
    EXPECT_EQ(profile.GetValue("z", 0), 8);
    EXPECT_EQ(profile.GetValue<std::int64_t>("big", 0), std::int64_t{1} << 40);
    EXPECT_TRUE(profile.GetValue("on", false));
    EXPECT_EQ(profile.GetValue<std::string>("name", ""), "pöp");
    EXPECT_EQ(StoredJson(), R"({"z":8,"big":1099511627776,"on":true,"name":"pöp"})");
    // 2 to the power of 40 does not fit in 32 bits, and the read fails instead of returning a
    // cut-off number or the default.
    EXPECT_THROW(profile.GetValue<std::int32_t>("big", 0), engine::OverflowError)
        << "a 64-bit value does not narrow to 32 bits";
}

TEST(BaseJsonCollection, RemoveEmptiesTheStoredObject) {
    testsupport::TempDataDir data;
    Profile profile;
    profile.SetValue("a", 1);
    profile.Remove();
    profile.Save();
    EXPECT_EQ(StoredJson(), "{}");
    EXPECT_FALSE(profile.Contains("a"));
}

// A sample custom type; the JSON library finds the two conversion functions below by argument
// type, so they must stay in the same namespace as the struct.
struct Loadout {
    int level = 0;
    std::vector<std::string> items;
};

// The ordered JSON type writes members in the order given here, which the exact text comparison in
// the test relies on.
void to_json(nlohmann::ordered_json& json, const Loadout& loadout) {
    json = {{"level", loadout.level}, {"items", loadout.items}};
}

void from_json(const nlohmann::ordered_json& json, Loadout& loadout) {
    json.at("level").get_to(loadout.level);
    json.at("items").get_to(loadout.items);
}

TEST(BaseJsonCollection, CustomValuesTravelAsJsonText) {
    testsupport::TempDataDir data;
    Profile profile;
    // The object is stored as a string holding JSON, not as a nested object, which is why its
    // quotes appear escaped in the stored text.
    profile.SetValueCustomAsStr("loadout", Loadout{3, {"dagger", "shuriken"}});
    profile.Save();
    EXPECT_EQ(StoredJson(), R"({"loadout":"{\"level\":3,\"items\":[\"dagger\",\"shuriken\"]}"})");
    data.Restart();
    const Loadout loaded = Profile().GetValueCustomFromStr("loadout", Loadout{});
    EXPECT_EQ(loaded.level, 3);
    EXPECT_EQ(loaded.items, (std::vector<std::string>{"dagger", "shuriken"}));
}

} // namespace
} // namespace game
