/*
 * Tests how collections are named, encrypted and stored, and what happens when stored text cannot
 * be read. A collection is written as JSON, encrypted with AES, encoded as Base64 and kept under
 * the MD5 hash of its storage name, either in the preference store or in a file. Many tests plant
 * text directly in the store before the collection is first created, because loading happens then.
 * Text that fails to load must be moved to a key or file marked as unreadable, so the game can
 * start without destroying it.
 */
#include "support/Command.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"

#include "data/AESEncryptor.h"
#include "data/Base64Encryptor.h"
#include "data/BaseJsonCollection.h"
#include "data/MD5Encryptor.h"
#include "data/PersistenceManager.h"
#include "data/PlayerDataCollection.h"
#include "data/Storage.h"
#include "engine/core/Errors.h"
#include "engine/kv/FileStore.h"
#include "engine/kv/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace game {
namespace {

using Profile = BaseJsonCollection<Storage::PLAYER_PREFS>;
using FileProfile = BaseJsonCollection<Storage::FILE>;

using testsupport::Hex;

std::string RunCommand(const std::string& command) {
    return testsupport::RunShell(command).output;
}

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    // Keeps the name pointer and not a copy, so the name must outlive this object; the old value
    // is copied, since setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(PersistenceManager, StorageNamesAndHashedKeys) {
    testsupport::TempDataDir data;
    // The name comes from the type, and a template gets a suffix. The storage kind is not part of
    // it: the file-based profile below uses the same name.
    EXPECT_EQ(PersistenceManager::StorageName(typeid(Profile)), "BaseJsonCollection`1");
    EXPECT_EQ(PersistenceManager::StorageName(typeid(PlayerDataCollection)), "PlayerDataCollection");
    Profile profile;
    profile.SetValue("a", 1);
    profile.Save();
    PlayerDataCollection::Instance().SetValue<std::string>("BestScore", "12K");
    PlayerDataCollection::Instance().Save();
    const auto keys = engine::KeyValueStore::Default().Keys();
    // The store lists hashed keys, so a lookup has to hash the storage name first.
    EXPECT_NE(std::find(keys.begin(), keys.end(), MD5Encryptor::Encrypt("BaseJsonCollection`1")), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), MD5Encryptor::Encrypt("PlayerDataCollection")), keys.end());
}

TEST(PersistenceManager, TheOpensslCommandDecodesTheStoredText) {
    testsupport::TempDataDir data;
    Profile profile;
    profile.SetValue("Coins", std::string("1.5K"));
    profile.SetValue("GameLv", 3);
    profile.SetValue("MusicOn", false);
    // An empty optional is stored as null and not left out, as the expected text shows.
    profile.SetValue("SessionToken", std::optional<std::string>());
    profile.Save();

    const auto stored = engine::KeyValueStore::Default().Get(MD5Encryptor::Encrypt("BaseJsonCollection`1"));
    ASSERT_TRUE(stored);
    const auto file = data.Path() / "stored.b64";
    // The temporary stream closes here, so the file is complete before the command reads it.
    std::ofstream(file) << *stored;
    // An outside tool must be able to read the save, which fixes the format as AES-256 in ECB mode
    // with standard padding, in Base64 on one line.
    const std::string plain = RunCommand("openssl enc -d -aes-256-ecb -a -A -K " +
                                         Hex(PersistenceManager::PASSWORD()) + " -in " + file.string());
    EXPECT_EQ(plain, R"({"Coins":"1.5K","GameLv":3,"MusicOn":false,"SessionToken":null})");
}

TEST(PersistenceManager, ReadsWhatTheOpensslCommandEncrypted) {
    testsupport::TempDataDir data;
    const auto file = data.Path() / "plain.json";
    std::ofstream(file) << R"({"GameLv":7})";
    const std::string cipher = RunCommand("openssl enc -e -aes-256-ecb -a -A -K " +
                                          Hex(PersistenceManager::PASSWORD()) + " -in " + file.string());
    // Planted before any profile exists in this test, so the profile created below loads it.
    engine::KeyValueStore::Default().Set(MD5Encryptor::Encrypt("BaseJsonCollection`1"), cipher);
    engine::KeyValueStore::Default().Save();
    EXPECT_EQ(Profile().GetValue("GameLv", 0), 7);
}

TEST(PersistenceManager, SaveKeyComesFromTheEnvironmentAndMustBe32OneByteCharacters) {
    {
        ScopedEnv key(PersistenceManager::SaveKeyVariable, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        EXPECT_EQ(PersistenceManager::PASSWORD(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        // Drops the state built with the first key, so that the loop below reads the variable
        // afresh.
        engine::StaticResets::ResetAll();
    }
    // Lengths of 5 and 33 fail plainly. The last key has 31 characters but 32 bytes in UTF-8,
    // because Ä takes two, so counting bytes alone would accept it.
    for (const char* bad :
         {"short", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "ÄBCDEFGHIJKLMNOPQRSTUVWXYZ01234"}) {
        ScopedEnv key(PersistenceManager::SaveKeyVariable, bad);
        try {
            PersistenceManager::Instance();
            // Records the failure without leaving the loop, so the remaining keys are still tried.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const engine::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find("32 one-byte characters"), std::string::npos);
            // The error text may end up in a log, so it must describe the rule without repeating
            // the key.
            EXPECT_EQ(std::string(error.what()).find(bad), std::string::npos) << "the key must not be shown";
        }
    }
    EXPECT_EQ(PersistenceManager::PASSWORD().size(), 32u) << "the shipped save asset holds a valid key";
}

TEST(PersistenceManager, FileCollectionsLiveUnderTheDataFolder) {
    testsupport::TempDataDir data;
    {
        FileProfile profile;
        profile.SetValue("x", 5);
        profile.Save();
    }
    // The file name is the same hash that the preference store uses as its key, with ".save"
    // added.
    const auto path = data.Path() / "Files" / (MD5Encryptor::Encrypt("BaseJsonCollection`1") + ".save");
    ASSERT_TRUE(std::filesystem::exists(path));
    data.Restart();
    EXPECT_EQ(FileProfile().GetValue("x", 0), 5);
}

struct BadStoredText {
    const char* what;
    std::string text;
};

TEST(PersistenceManager, UndecodableCollectionIsKeptAsideAndStartsEmpty) {
    // Has the right length, so it passes the key check and the text fails only when it is read
    // with the real key.
    const std::string otherKey(32, 'q');
    // Each case breaks a different layer, from the Base64 text down to JSON that is valid but not
    // an object. The padding case is exactly one 16-byte block, so its length is acceptable and it
    // fails only after that check.
    const std::vector<BadStoredText> cases = {
        {"bad Base64", "%%% not base64 %%%"},
        {"wrong key", AESEncryptor::Encrypt(R"({"a":1})", otherKey)},
        {"bad padding", Base64Encryptor::EncodeBytes(std::string(16, '\x01'))},
        {"bad JSON", AESEncryptor::Encrypt("{\"a\":", PersistenceManager::PASSWORD())},
        {"not an object", AESEncryptor::Encrypt("[1,2]", PersistenceManager::PASSWORD())},
    };
    for (const BadStoredText& bad : cases) {
        SCOPED_TRACE(bad.what);
        // A new folder for each case keeps the key count below exact.
        testsupport::TempDataDir data;
        testsupport::LogCapture log;
        const std::string hashed = MD5Encryptor::Encrypt("BaseJsonCollection`1");
        engine::KeyValueStore::Default().Set(hashed, bad.text);
        engine::KeyValueStore::Default().Save();

        Profile profile;
        // The fallback -1 differs from every value used for "a" here, so it shows that the key is
        // missing.
        EXPECT_EQ(profile.GetValue("a", -1), -1);
        ASSERT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
        EXPECT_TRUE(log.Contains("BaseJsonCollection`1 cannot be read"));

        const auto keys = engine::KeyValueStore::Default().Keys();
        // One key in all means that the text was moved: nothing is left under the normal hash.
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].rfind(hashed + ".unreadable.", 0), 0u) << keys[0];
        // The copy is the stored text as it was, still encoded, so it could be examined or
        // restored later.
        EXPECT_EQ(engine::KeyValueStore::Default().Get(keys[0]), bad.text);

        profile.SetValue("a", 2);
        // Writes a new collection under the normal hash, which must leave the copy beside it
        // untouched.
        profile.Save();
        data.Restart();
        EXPECT_EQ(Profile().GetValue("a", -1), 2);
        EXPECT_EQ(engine::KeyValueStore::Default().Get(keys[0]), bad.text)
            << "the kept copy is never deleted";
    }
}

TEST(PersistenceManager, UndecodableFileIsKeptAsideToo) {
    testsupport::TempDataDir data;
    testsupport::LogCapture log;
    const std::string path = PersistenceManager::FilePath("BaseJsonCollection`1");
    // Written before the profile is created, since the file is read when the collection loads.
    engine::FileStore::Write(path, "garbage");
    FileProfile profile;
    EXPECT_FALSE(profile.Contains("a"));
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_FALSE(engine::FileStore::Exists(path));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "Files")) {
        // Looks only for the marker in the name, so the test does not depend on what follows it.
        if (entry.path().filename().string().find(".unreadable.") != std::string::npos) {
            ++kept;
            EXPECT_EQ(engine::FileStore::Read("Files/" + entry.path().filename().string()), "garbage");
        }
    }
    EXPECT_EQ(kept, 1);
}

// A stored text that decodes but holds a value the game cannot read as its type: the start names the
// collection and the key, keeps the text aside unchanged, and goes on with the other values.
TEST(PersistenceManager, AnUnreadableStoredValueIsKeptAsideAndTheRestLoads) {
    testsupport::TempDataDir data;
    testsupport::LogCapture log;
    // The JSON is valid, but 1e400 is beyond the range of a double, whose largest value is about
    // 1.8e308, so only this one value is unreadable.
    const std::string stored = R"({"BestScore":"1e400","Other":"kept"})";
    const std::string hashed = MD5Encryptor::Encrypt("PlayerDataCollection");
    const std::string encrypted = AESEncryptor::Encrypt(stored, PersistenceManager::PASSWORD());
    engine::KeyValueStore::Default().Set(hashed, encrypted);
    engine::KeyValueStore::Default().Save();

    PlayerDataCollection& player = PlayerDataCollection::Instance();
    // The bad key is dropped, so later reads get their fallback, while "Other" keeps its stored
    // value.
    EXPECT_FALSE(player.Contains(PlayerDataCollection::BestScoreKey));
    EXPECT_EQ(player.GetValue<std::string>("Other", ""), "kept");
    ASSERT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("PlayerDataCollection")) << log.Messages(engine::LogType::Error)[0];
    EXPECT_TRUE(log.Contains("\"BestScore\"")) << log.Messages(engine::LogType::Error)[0];

    bool keptAside = false;
    for (const std::string& key : engine::KeyValueStore::Default().Keys()) {
        if (key.rfind(hashed + ".unreadable.", 0) == 0) {
            keptAside = true;
            // The copy holds the whole encrypted collection, including the values that loaded
            // well.
            EXPECT_EQ(engine::KeyValueStore::Default().Get(key), encrypted);
        }
    }
    EXPECT_TRUE(keptAside);
    // Saves the store but not the player collection, so the cleaned text must already have been
    // put into the store by the load itself.
    engine::KeyValueStore::Default().Save();

    data.Restart();
    // A second capture starts after the restart, so the error logged by the first load is not
    // counted against the second.
    testsupport::LogCapture next;
    EXPECT_EQ(PlayerDataCollection::Instance().GetValue<std::string>("Other", ""), "kept");
    EXPECT_TRUE(next.Messages(engine::LogType::Error).empty()) << "the cleaned collection was written back";
}

} // namespace
} // namespace game
