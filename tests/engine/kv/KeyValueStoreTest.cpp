/*
 * Checks a key-value store kept in SQLite, the statements beneath it, and the data folder that
 * holds it. A change can be read from the store at once but reaches the disk later, through Save,
 * a background writer or the commit on closing, so the tests open a second connection to see what
 * is really on disk. Failures are brought about with a trigger that refuses a key, a lowered
 * length limit, a limit on file size and a killed process. Saves that fail must stay in order and
 * be tried again.
 */
#include "support/FileSizeLimit.h"
#include "support/TempDataDir.h"

#include "support/LogCapture.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/kv/DataDirectory.h"
#include "engine/kv/FileStore.h"
#include "engine/kv/KeyValueStatements.h"
#include "engine/kv/KeyValueStore.h"
#include "engine/kv/KeyValueWriter.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace engine {

// Lowers SQLite's length limit on a store's connections before its writer starts, so that a text too
// long to store is cheap to make.
struct KeyValueStoreTesting {
    // SQLite keeps this limit per connection, so the reader's and the writer's are both lowered;
    // otherwise the two would disagree on which texts are too long.
    static void LimitLength(KeyValueStore& store, int bytes) {
        sqlite3_limit(store.reader->handles.db, SQLITE_LIMIT_LENGTH, bytes);
        sqlite3_limit(store.writer->connection->handles.db, SQLITE_LIMIT_LENGTH, bytes);
    }
};

namespace {

TEST(KeyValueStore, SetGetDeleteAndReopen) {
    testsupport::TempDataDir data;
    {
        // The inner scope closes the store, so the reopened one below reads what is on disk and
        // not what was held in memory.
        KeyValueStore store(data.Path() / KeyValueStore::FileName);
        EXPECT_EQ(store.Get("a"), std::nullopt);
        store.Set("a", "1");
        store.Set("a", "2");
        // The length of 8 is given because the text has a NUL in its middle; a value handled as a
        // C string would end after "with".
        store.Set("b", std::string("with\0nul", 8));
        EXPECT_EQ(store.Get("a"), "2");
        store.Save();
        store.Set("c", "kept by the closing commit");
        store.Delete("missing");
    }
    KeyValueStore reopened(data.Path() / KeyValueStore::FileName);
    EXPECT_EQ(reopened.Get("a"), "2");
    EXPECT_EQ(reopened.Get("b"), std::string("with\0nul", 8));
    EXPECT_EQ(reopened.Get("c"), "kept by the closing commit");
    reopened.Delete("a");
    reopened.Save();
    EXPECT_FALSE(reopened.Has("a"));
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"b", "c"}));
}

TEST(KeyValueStore, ANewStoreIsPlacedWholeInWalModeOverWhatAStoppedStartLeftBeside) {
    testsupport::TempDataDir data;
    const std::filesystem::path file = data.Path() / KeyValueStore::FileName;
    const std::string building = file.string() + ".new";
    std::ofstream(building) << "half a store from a start that stopped midway";
    std::ofstream(building + "-wal") << "and its log";
    {
        KeyValueStore store(file);
        store.Set("a", "1");
        store.Save();
    }
    // Neither the half-built file nor its log and shared memory files may remain, including the
    // two the test planted.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_FALSE(std::filesystem::exists(building + suffix)) << suffix;
    }
    // A plain SQLite connection asks for the journal mode, so the answer comes from the file
    // itself and not from the store's own settings.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(mode);
    sqlite3_close(db);
    EXPECT_EQ(KeyValueStore(file).Get("a"), "1");
}

TEST(KeyValueStore, ReadOnlyStoresReadWhatIsThereAndWriteNothing) {
    testsupport::TempDataDir data;
    const std::filesystem::path file = data.Path() / "sub" / KeyValueStore::FileName;
    {
        // With no file and no folder the store opens as an empty one. Only a change throws; Save,
        // with nothing to write, does not.
        KeyValueStore absent(file, KeyValueStore::Access::ReadOnly);
        EXPECT_EQ(absent.Get("a"), std::nullopt);
        EXPECT_TRUE(absent.Keys().empty());
        EXPECT_THROW(absent.Set("a", "1"), IoError);
        absent.Save();
    }
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

    std::filesystem::create_directories(file.parent_path());
    {
        KeyValueStore writer(file);
        writer.Set("a", "1");
        writer.Save();
        KeyValueStore whileOpen(file, KeyValueStore::Access::ReadOnly);
        EXPECT_EQ(whileOpen.Get("a"), "1") << "reads a store another connection has open";
    }
    KeyValueStore reader(file, KeyValueStore::Access::ReadOnly);
    EXPECT_EQ(reader.Get("a"), "1");
    EXPECT_EQ(reader.Keys(), std::vector<std::string>{"a"});
    EXPECT_THROW(reader.Delete("a"), IoError);
    // Checked while the read-only store is still open, so the reads themselves must not have left
    // these files behind.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));
}

TEST(KeyValueStore, DefaultStoreLivesInTheDataFolder) {
    testsupport::TempDataDir data;
    KeyValueStore::Default().Set("k", "v");
    KeyValueStore::Default().Save();
    // The name is spelled out instead of taken from the constant: with another file name, data
    // already stored would no longer be found.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.sqlite3"));
}

TEST(KeyValueStore, UnsavedChangesDieWithTheProcessSavedOnesDoNot) {
    testsupport::TempDataDir data;
    const std::filesystem::path file = data.Path() / KeyValueStore::FileName;
    // Forked before any store is opened, since an SQLite connection must not be carried into a
    // child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(file);
        store.Set("saved", "yes");
        store.Save();
        store.Set("unsaved", "yes");
        // SIGKILL cannot be caught, so no destructor runs and the commit on closing is left out.
        // Should the raise fail, the child exits normally and the parent's WIFSIGNALED check
        // fails.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    KeyValueStore store(file);
    EXPECT_EQ(store.Get("saved"), "yes");
    EXPECT_EQ(store.Get("unsaved"), std::nullopt);
}

TEST(KeyValueStore, BackgroundSavesReadAtOnceAndReachTheDiskInOrder) {
    testsupport::TempDataDir data;
    const std::filesystem::path file = data.Path() / KeyValueStore::FileName;
    {
        KeyValueStore store(file);
        for (int i = 1; i <= 200; ++i) {
            store.Set("round", std::to_string(i));
            store.Set(std::string("k").append(std::to_string(i)), "v");
            store.SaveInBackground();
            // Read without waiting for the writer, so the store has to answer from changes that
            // may not be on disk yet.
            ASSERT_EQ(store.Get("round"), std::to_string(i));
        }
        store.Delete("k5");
        store.SaveInBackground();
        EXPECT_FALSE(store.Has("k5"));
        EXPECT_EQ(store.Keys().size(), 200u); // k1..k200 without k5, and round
        store.WaitForWriter();
        // Opened while the first store is still open, so what it sees was put there by the writer
        // and not by the commit on closing.
        KeyValueStore other(file);
        EXPECT_EQ(other.Get("round"), "200");
        EXPECT_FALSE(other.Has("k5"));
        store.Set("unsaved", "kept by the closing commit");
    }
    EXPECT_EQ(KeyValueStore(file).Get("unsaved"), "kept by the closing commit");
}

// Another connection makes the table refuse one key, as a full or failing disk would refuse a commit.
class Refusal {
public:
    // The store must have been opened first, because the trigger needs its table. The trigger is
    // kept in the database file, so it acts on every connection and stays until Lift drops it. The
    // busy timeout waits up to five seconds if the store's writer holds the lock.
    explicit Refusal(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_busy_timeout(db, 5000);
        Run("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    ~Refusal() { sqlite3_close(db); }
    void Lift() { Run("DROP TRIGGER refuse"); }

private:
    // ASSERT_EQ returns from the function it stands in, which only a void function allows; a
    // constructor cannot use it directly.
    void Run(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3* db = nullptr;
};

TEST(KeyValueStatements, SavesCommittedTogetherStandOrFallTogether) {
    testsupport::TempDataDir data;
    const std::filesystem::path file = data.Path() / KeyValueStore::FileName;
    KeyValueStatements statements(file, KeyValueStatements::Mode::ReadWrite);
    // Values are shared strings, and a null pointer stands for a deletion, as for "gone" in the
    // second batch.
    const auto text = [](const char* value) { return std::make_shared<const std::string>(value); };
    const KeyValueBatch first{1, {{"a", text("1")}, {"gone", text("x")}}};
    statements.Commit({&first});
    Refusal refusal(file);
    const KeyValueBatch second{2, {{"a", text("2")}, {"gone", nullptr}}};
    const KeyValueBatch third{3, {{"b", text("3")}, {"poison", text("4")}}};
    // The second batch would succeed on its own. Because the third one fails in the same
    // transaction, its new "a" and its deletion of "gone" must be undone too.
    EXPECT_THROW(statements.Commit({&second, &third}), IoError);
    EXPECT_EQ(statements.Get("a"), "1") << "the failure rolls back every save of the transaction";
    EXPECT_EQ(statements.Get("gone"), "x");
    EXPECT_EQ(statements.Get("b"), std::nullopt);

    refusal.Lift();
    // The same batches go in unchanged once the refusal is lifted, so a failed commit leaves
    // nothing behind that would block a retry.
    statements.Commit({&second, &third});
    std::set<std::string, std::less<>> keys;
    statements.AddKeys(keys);
    EXPECT_EQ(keys, (std::set<std::string, std::less<>>{"a", "b", "poison"}));
    EXPECT_EQ(statements.Get("a"), "2");
}

TEST(KeyValueStore, AFailedCommitIsLoggedKeptAndRetriedInOrder) {
    testsupport::TempDataDir data;
    const std::filesystem::path file = data.Path() / KeyValueStore::FileName;
    KeyValueStore store(file);
    Refusal refusal(file);
    testsupport::LogCapture log;
    store.Set("poison", "1");
    store.SaveInBackground();
    store.Set("after", "2");
    store.SaveInBackground();
    store.WaitForWriter(); // back at the first failure
    EXPECT_TRUE(log.Contains("will be retried"));
    EXPECT_EQ(store.Get("poison"), "1");
    EXPECT_EQ(store.Get("after"), "2");
    // Nothing refuses this key, yet it waits behind the failed save, so the disk never shows a
    // later state without the earlier one.
    EXPECT_FALSE(KeyValueStore(file).Has("after")) << "a later save never overtakes a failed one";
    EXPECT_THROW(store.Save(), IoError) << "nothing new is pending, but earlier saves are not on disk";
    store.Set("waited", "3");
    EXPECT_THROW(store.Save(), IoError);

    refusal.Lift();
    // This wait succeeds because the writer tries the held saves again. "waited" is among them, so
    // a Save that throws has still kept its change.
    store.WaitForWriter();
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.Get("poison"), "1");
    EXPECT_EQ(reopened.Get("after"), "2");
    EXPECT_EQ(reopened.Get("waited"), "3");
}

TEST(KeyValueStore, TextsTooLongToStoreAreRefusedAtOnceAndLaterSavesGoOn) {
    testsupport::TempDataDir data;
    const std::filesystem::path file = data.Path() / KeyValueStore::FileName;
    testsupport::LogCapture log;
    {
        KeyValueStore store(file);
        KeyValueStoreTesting::LimitLength(store, 4096);
        // Somewhat below the limit of 4096, as the two largest accepted cases below must still fit
        // into SQLite's records.
        const std::size_t most = store.MaxLength();
        ASSERT_GT(most, 4000u);
        // The largest texts the store takes must really commit: in the row and in the key's index.
        const struct {
            std::size_t keyBytes;
            std::size_t valueBytes;
            bool fits;
        } cases[] = {
            {1, most - 1, true}, {most, 0, true}, {1, most, false}, {most + 1, 0, false}, {2, 20000, false}};
        // Key and value count together: 1 + (most - 1) bytes fit, 1 + most do not.
        for (const auto& c : cases) {
            // The key ends in the last digit of the value's length. That keeps the two one-byte
            // keys apart, so the Has check for the refused one does not find the one stored
            // before.
            const std::string key = std::string(c.keyBytes - 1, 'k') + std::to_string(c.valueBytes % 10);
            if (c.fits) {
                store.Set(key, std::string(c.valueBytes, 'v'));
                store.SaveInBackground();
            } else {
                EXPECT_THROW(store.Set(key, std::string(c.valueBytes, 'v')), ArgumentOutOfRangeError)
                    << c.keyBytes << " + " << c.valueBytes << " bytes";
                EXPECT_FALSE(store.Has(key));
            }
        }
        store.Delete(std::string(most + 1, 'k')); // cannot be there, and holds nothing up
        store.Set("after", "2");
        store.SaveInBackground();
        store.WaitForWriter();
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << log.Messages(LogType::Error).front();
    KeyValueStore reopened(file, KeyValueStore::Access::ReadOnly);
    // The two texts that fit, and "after".
    EXPECT_EQ(reopened.Keys().size(), 3u);
    EXPECT_EQ(reopened.Get("after"), "2");
}

TEST(KeyValueStore, AFullDiskHoldsSavesInOrderAndAPauseWaitsOnlySoLong) {
    testsupport::TempDataDir data;
    Host host;
    KeyValueStore& store = KeyValueStore::Default();
    const std::filesystem::path file = store.File();
    store.Set("round", "1");
    store.Save();
    testsupport::LogCapture log;
    // Leaves room for 8192 bytes beyond the present size of the log, far less than the value of 1
    // MiB written next.
    testsupport::FileSizeLimit full(std::filesystem::file_size(file.string() + "-wal") + 8192);
    store.Set("big", std::string(1 << 20, 'b'));
    store.SaveInBackground();
    // Small enough to fit by itself, but it has to wait behind the big one.
    store.Set("round", "2");
    store.SaveInBackground();
    host.SetApplicationPaused(true); // returns after the writer's next try, logged
    EXPECT_TRUE(log.Contains("will be retried"));
    EXPECT_TRUE(log.Contains("2 save(s) not on disk yet"));
    // The store already answers with the new value while the disk still has the old one.
    EXPECT_EQ(store.Get("round"), "2");
    EXPECT_EQ(KeyValueStore(file, KeyValueStore::Access::ReadOnly).Get("round"), "1");
    host.SetApplicationPaused(false);

    full.Lift();
    store.WaitForWriter();
    EXPECT_TRUE(log.Contains("reach the disk again"));
    KeyValueStore reopened(file, KeyValueStore::Access::ReadOnly);
    EXPECT_EQ(reopened.Get("round"), "2");
    EXPECT_EQ(reopened.Get("big").value_or("").size(), 1u << 20);
}

TEST(KeyValueStore, PauseAndQuitWaitForTheWriter) {
    testsupport::TempDataDir data;
    Host host;
    KeyValueStore& store = KeyValueStore::Default();
    store.Set("before pause", "1");
    store.SaveInBackground();
    host.SetApplicationPaused(true);
    // No wait comes before this read, so the pause itself must have held until the save was on
    // disk.
    EXPECT_EQ(KeyValueStore(store.File()).Get("before pause"), "1");
    host.SetApplicationPaused(false);
    host.Quit();
    // Set only after Quit was called, and read by another connection right after the background
    // save. By then the save must be on disk when SaveInBackground returns.
    store.Set("on quit", "2");
    store.SaveInBackground();
    EXPECT_EQ(KeyValueStore(store.File()).Get("on quit"), "2");
}

TEST(DataDirectory, TheDefaultFolderIsNamedByTheApplication) {
    // The application info and the environment belong to the whole process, so both are put back
    // at the end for the tests that follow.
    const AppInfo saved = Application::Info();
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/var/games", 1);
    // Of the four texts only the last, "example-game", appears in the expected path. With empty
    // info there is no name for the folder, and the call below throws.
    Application::SetInfo({"org.example.game", "Game", "1.2.3", "example-game"});
    EXPECT_EQ(DataDirectory::DefaultPath(), std::filesystem::path("/var/games/example-game"));
    Application::SetInfo({});
    EXPECT_THROW(DataDirectory::DefaultPath(), IoError);
    Application::SetInfo(saved);
    // A variable that was not set is removed again, since an empty one is not the same as none.
    if (savedXdg) {
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(FileStore, WritesReadsAndDeletesInsideTheDataFolder) {
    testsupport::TempDataDir data;
    EXPECT_EQ(FileStore::Read("Files/x.save"), std::nullopt);
    FileStore::Write("Files/x.save", "bytes");
    FileStore::Write("Files/x.save", "new bytes");
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Files" / "x.save"));
    EXPECT_EQ(FileStore::Read("Files/x.save"), "new bytes");
    FileStore::Delete("Files/x.save");
    EXPECT_FALSE(FileStore::Exists("Files/x.save"));
    // One path climbs out at once, one is absolute, one starts inside the folder and climbs out
    // later, and one is empty; each must be refused before anything is written.
    for (const char* outside : {"../x", "/tmp/x", "Files/../../x", ""}) {
        EXPECT_THROW(FileStore::Write(outside, "b"), ArgumentError) << outside;
    }
}

} // namespace
} // namespace engine
