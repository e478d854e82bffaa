#include "support/TempDataDir.h"

#include "support/LogCapture.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/kv/DataDirectory.h"
#include "engine/kv/FileStore.h"
#include "engine/kv/KeyValueStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

TEST(KeyValueStore, SetGetDeleteAndReopen) {
    testsupport::TempDataDir data;
    {
        KeyValueStore store(data.Path() / KeyValueStore::FileName);
        EXPECT_EQ(store.Get("a"), std::nullopt);
        store.Set("a", "1");
        store.Set("a", "2");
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

TEST(KeyValueStore, DefaultStoreLivesInTheDataFolder) {
    testsupport::TempDataDir data;
    KeyValueStore::Default().Set("k", "v");
    KeyValueStore::Default().Save();
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.sqlite3"));
}

TEST(KeyValueStore, UnsavedChangesDieWithTheProcessSavedOnesDoNot) {
    testsupport::TempDataDir data;
    const std::filesystem::path file = data.Path() / KeyValueStore::FileName;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(file);
        store.Set("saved", "yes");
        store.Save();
        store.Set("unsaved", "yes");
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
            ASSERT_EQ(store.Get("round"), std::to_string(i));
        }
        store.Delete("k5");
        store.SaveInBackground();
        EXPECT_FALSE(store.Has("k5"));
        EXPECT_EQ(store.Keys().size(), 200u); // k1..k200 without k5, and round
        store.WaitForWriter();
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
    explicit Refusal(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_busy_timeout(db, 5000);
        Run("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    ~Refusal() { sqlite3_close(db); }
    void Lift() { Run("DROP TRIGGER refuse"); }

private:
    void Run(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3* db = nullptr;
};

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
    EXPECT_FALSE(KeyValueStore(file).Has("after")) << "a later save never overtakes a failed one";
    store.Set("waited", "3");
    EXPECT_THROW(store.Save(), IoError);

    refusal.Lift();
    store.WaitForWriter();
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.Get("poison"), "1");
    EXPECT_EQ(reopened.Get("after"), "2");
    EXPECT_EQ(reopened.Get("waited"), "3");
}

TEST(KeyValueStore, PauseAndQuitWaitForTheWriter) {
    testsupport::TempDataDir data;
    Host host;
    KeyValueStore& store = KeyValueStore::Default();
    store.Set("before pause", "1");
    store.SaveInBackground();
    host.SetApplicationPaused(true);
    EXPECT_EQ(KeyValueStore(store.File()).Get("before pause"), "1");
    host.SetApplicationPaused(false);
    host.Quit();
    store.Set("on quit", "2");
    store.SaveInBackground();
    EXPECT_EQ(KeyValueStore(store.File()).Get("on quit"), "2");
}

TEST(DataDirectory, TheDefaultFolderIsNamedByTheApplication) {
    const AppInfo saved = Application::Info();
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/var/games", 1);
    Application::SetInfo({"org.example.game", "Game", "1.2.3", "example-game"});
    EXPECT_EQ(DataDirectory::DefaultPath(), std::filesystem::path("/var/games/example-game"));
    Application::SetInfo({});
    EXPECT_THROW(DataDirectory::DefaultPath(), IoError);
    Application::SetInfo(saved);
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
    for (const char* outside : {"../x", "/tmp/x", "Files/../../x", ""}) {
        EXPECT_THROW(FileStore::Write(outside, "b"), ArgumentError) << outside;
    }
}

} // namespace
} // namespace engine
