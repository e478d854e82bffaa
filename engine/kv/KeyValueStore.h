#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The host's key-value store of texts ("player prefs"): one SQLite table `prefs(key, value)`.
/// Changes since the last `Save` form one open transaction; `Save` commits it with a full sync, so a crash
/// leaves the store as of some `Save`, never a torn mix.
class KeyValueStore {
public:
    /// Name of the store's file in the data folder.
    static constexpr const char* FileName = "prefs.sqlite3";

    /// Opens (or creates) the store in `file`; throws `IoError` when SQLite cannot.
    explicit KeyValueStore(const std::filesystem::path& file);
    /// Commits what is pending; errors are logged, not thrown.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The store in the current data folder, opened on first use and again when the folder changes.
    static KeyValueStore& Default();

    /// Stores `value` under `key`, replacing any value; durable after the next `Save`.
    void Set(const std::string& key, const std::string& value);
    /// The value under `key`, or none when absent.
    std::optional<std::string> Get(const std::string& key) const;
    /// Whether `key` is present.
    bool Has(const std::string& key) const;
    /// Removes `key` (nothing happens when absent); durable after the next `Save`.
    void Delete(const std::string& key);
    /// Every key, in byte order.
    std::vector<std::string> Keys() const;
    /// Commits pending changes to disk (a no-op when nothing is pending).
    void Save();

    const std::filesystem::path& File() const { return file; }

private:
    void Execute(const char* sql);
    void BeginIfNeeded();
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(const std::string& what) const;

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* setStatement = nullptr;
    sqlite3_stmt* getStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* keysStatement = nullptr;
    bool inTransaction = false;
};

} // namespace engine
