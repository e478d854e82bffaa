#include "support/TempDataDir.h"

#include "engine/core/Errors.h"
#include "engine/kv/FileStore.h"
#include "engine/kv/KeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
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
