#pragma once

#include "engine/core/Log.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The host's key-value store of texts ("player prefs"): one SQLite table `prefs(key, value)` in WAL
/// mode with full syncs. Changes since the last save form one batch, committed as one transaction, so a
/// crash leaves the store as of some save, never a torn mix. One writer thread commits the batches in
/// the order they were saved; reads see the newest value at once, committed or not.
class KeyValueStore {
public:
    /// Name of the store's file in the data folder.
    static constexpr const char* FileName = "prefs.sqlite3";

    /// How a store is opened: `ReadOnly` never writes, creates or changes a file (a store that does
    /// not exist reads as empty); its `Set`, `Delete` and saves throw `IoError`.
    enum class Access { ReadWrite, ReadOnly };

    /// Opens (or, for writing, creates) the store in `file`; throws `IoError` when SQLite cannot.
    explicit KeyValueStore(const std::filesystem::path& file, Access access = Access::ReadWrite);
    /// Commits everything saved or pending, then stops the writer; errors are logged, not thrown.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The store in the current data folder, opened on first use and again when the folder changes.
    static KeyValueStore& Default();
    /// How `Default` opens the store from now on (read-write unless changed); a read-only tool sets it
    /// before its first read.
    static void SetDefaultAccess(Access access);

    /// Stores `value` under `key`, replacing any value; durable after the next save. Throws
    /// `ArgumentOutOfRangeError` for a key and value too long for SQLite ever to store (see `MaxLength`),
    /// so that one value cannot hold up every later save.
    void Set(const std::string& key, std::string value);
    /// The value under `key`, or none when absent.
    std::optional<std::string> Get(const std::string& key) const;
    /// Whether `key` is present.
    bool Has(const std::string& key) const;
    /// Removes `key` (nothing happens when absent); durable after the next save.
    void Delete(const std::string& key);
    /// The longest key plus value, in bytes, the store takes (SQLite's length limit less a row's
    /// bookkeeping).
    std::size_t MaxLength() const;
    /// Every key, in byte order.
    std::vector<std::string> Keys() const;
    /// Commits pending changes and returns once they are on disk (a no-op when nothing is pending);
    /// throws `IoError` when the commit fails or takes more than a few seconds (the writer keeps
    /// retrying it).
    void Save();
    /// Hands pending changes to the writer thread and returns at once; they reach the disk in order.
    /// While the application is paused or quitting, waits for the writer as `Save` does.
    void SaveInBackground();
    /// Waits until every save so far is on disk, or until the writer's next failed try (at most a few
    /// seconds); a save still not on disk then is logged as an error, kept and retried.
    void WaitForWriter();

    const std::filesystem::path& File() const { return file; }

private:
    friend struct KeyValueStoreTesting; // tests lower SQLite's limits on the store's connections

    // A value as saved: shared, never changed, by the newest-value map and the batch that carries it.
    using Text = std::shared_ptr<const std::string>;
    struct Change {
        std::string key;
        Text value; // null: delete
    };
    struct Batch {
        std::uint64_t number = 0;
        std::vector<Change> changes;
    };
    struct Newest {
        Text value;              // null: deleted
        std::uint64_t batch = 0; // the batch that carries it; 0 while still pending
    };
    // The connection and statements of one thread.
    struct Connection {
        sqlite3* db = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* keys = nullptr;
        ~Connection();
    };

    std::unique_ptr<Connection> Open() const;
    std::unique_ptr<Connection> OpenReadOnly() const;
    void BindText(sqlite3* db, sqlite3_stmt* statement, int index, const std::string& text,
                  const std::string& what) const;
    void Execute(sqlite3* db, const char* sql) const;
    sqlite3_stmt* Prepare(sqlite3* db, const char* sql) const;
    [[noreturn]] void Fail(sqlite3* db, const std::string& what) const;
    // Queues the pending changes as a batch and wakes the writer if it waits for work; returns the
    // batch's number (0 when nothing was pending).
    std::uint64_t Enqueue();
    void WaitFor(std::uint64_t number, bool throwOnFailure);
    void RunWriter();
    // One transaction of these batches, in order.
    void Commit(const std::vector<const Batch*>& batches);
    // Commits the queue on the calling thread (when there is no writer thread).
    void CommitQueued();
    void CommitChanges(Connection& connection, const Batch& batch);
    // After a commit, with the lock held: reads of the batch's keys go to the table, unless a newer
    // change waits.
    void Forget(const Batch& batch);
    void ReportWriterLog();

    std::filesystem::path file;
    Access access = Access::ReadWrite;
    std::unique_ptr<Connection> reader; // none for a read-only store that does not exist
    void CheckWritable() const;
    std::vector<Change> pending;

    // Shared with the writer thread.
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable committed;
    std::map<std::string, Newest, std::less<>> newest; // values saved or pending but not yet on disk
    std::deque<Batch> queue;
    std::uint64_t lastQueued = 0;
    std::uint64_t lastCommitted = 0;
    std::uint64_t failures = 0; // failed commit attempts so far
    bool stopping = false;
    bool writerIdle = false; // the writer waits for a batch, so a new one must wake it
    // What the writer thread has to say, logged on the calling thread at its next call.
    std::vector<std::pair<LogType, std::string>> writerLog;

    std::unique_ptr<Connection> writerConnection;
    // The writer thread's own: the batches of its current commit, and those done, freed unlocked.
    std::vector<const Batch*> writing;
    std::vector<Batch> written;
    // Started with the first save; a forked child never touches its parent's thread.
    std::unique_ptr<std::thread> writer;
    int writerProcess = 0;
};

} // namespace engine
