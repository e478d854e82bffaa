#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class KeyValueStatements;
class KeyValueWriter;

/// The host's key-value store of texts ("player prefs"): one SQLite table `prefs(key, value)` in WAL
/// mode with full syncs. Changes since the last save form one batch, committed as one transaction, so a
/// crash leaves the store as of some save, never a torn mix. One writer thread commits the batches in
/// the order they were saved; reads see the newest value at once, committed or not. Its parts: the SQL
/// (`KeyValueStatements`, one connection to read and one to write) and the way to disk
/// (`KeyValueWriter`: batches, the writer thread, the values not on disk yet).
class KeyValueStore {
public:
    /// Name of the store's file in the data folder.
    static constexpr const char* FileName = "prefs.sqlite3";

    /// How a store is opened: `ReadOnly` never writes, creates or changes a file (a store that does
    /// not exist reads as empty); its `Set` and `Delete` throw `IoError`, and a save has nothing to write.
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
    /// Commits pending changes and returns once they and every earlier save are on disk (a no-op when
    /// nothing is pending or on its way);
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

    void CheckWritable() const;

    std::filesystem::path file;
    Access access = Access::ReadWrite;
    std::unique_ptr<KeyValueStatements> reader; // none for a read-only store that does not exist
    std::unique_ptr<KeyValueWriter> writer;     // none for a read-only store
};

} // namespace engine
