#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

    /// Opens (or creates) the store in `file`; throws `IoError` when SQLite cannot.
    explicit KeyValueStore(const std::filesystem::path& file);
    /// Commits everything saved or pending, then stops the writer; errors are logged, not thrown.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The store in the current data folder, opened on first use and again when the folder changes.
    static KeyValueStore& Default();

    /// Stores `value` under `key`, replacing any value; durable after the next save.
    void Set(const std::string& key, const std::string& value);
    /// The value under `key`, or none when absent.
    std::optional<std::string> Get(const std::string& key) const;
    /// Whether `key` is present.
    bool Has(const std::string& key) const;
    /// Removes `key` (nothing happens when absent); durable after the next save.
    void Delete(const std::string& key);
    /// Every key, in byte order.
    std::vector<std::string> Keys() const;
    /// Commits pending changes and returns once they are on disk (a no-op when nothing is pending);
    /// throws `IoError` when the commit fails (the writer keeps retrying it).
    void Save();
    /// Hands pending changes to the writer thread and returns at once; they reach the disk in order.
    /// While the application is paused or quitting, waits for the writer as `Save` does.
    void SaveInBackground();
    /// Waits until every save so far is on disk, or until the writer's next failure (the failed save is
    /// kept and retried).
    void WaitForWriter();

    const std::filesystem::path& File() const { return file; }

private:
    struct Change {
        std::string key;
        std::optional<std::string> value; // none: delete
    };
    struct Batch {
        std::uint64_t number = 0;
        std::vector<Change> changes;
    };
    struct Newest {
        std::optional<std::string> value; // none: deleted
        std::uint64_t batch = 0;          // the batch that carries it; 0 while still pending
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
    void Execute(sqlite3* db, const char* sql) const;
    sqlite3_stmt* Prepare(sqlite3* db, const char* sql) const;
    [[noreturn]] void Fail(sqlite3* db, const std::string& what) const;
    // Queues the pending changes as a batch; returns its number (0 when nothing was pending).
    std::uint64_t Enqueue();
    void WaitFor(std::uint64_t number, bool throwOnFailure);
    void RunWriter();
    // One transaction of these batches, in order.
    void Commit(const std::vector<const Batch*>& batches);
    // Commits the queue on the calling thread (when there is no writer thread).
    void CommitQueued();
    void CommitChanges(Connection& connection, const Batch& batch);
    void Forget(const Batch& batch);
    void ReportWriterErrors();

    std::filesystem::path file;
    std::unique_ptr<Connection> reader;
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
    // Errors of the writer thread, logged on the calling thread at its next call.
    std::vector<std::string> writerErrors;

    std::unique_ptr<Connection> writerConnection;
    // Started with the first save; a forked child never touches its parent's thread.
    std::unique_ptr<std::thread> writer;
    int writerProcess = 0;
};

} // namespace engine
