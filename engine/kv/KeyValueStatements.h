#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A value as saved: shared, never changed, by the store's newest values and the batch that carries it.
using KeyValueText = std::shared_ptr<const std::string>;

/// One change of a save.
struct KeyValueChange {
    std::string key;
    /// Null: delete.
    KeyValueText value;
};

/// The changes of one save, numbered in the order of the saves.
struct KeyValueBatch {
    std::uint64_t number = 0;
    std::vector<KeyValueChange> changes;
};

/// One SQLite connection to a key-value store's file, with the SQL of its table `prefs(key, value)`
/// prepared once. For one thread at a time; every failure throws `IoError` naming the file.
class KeyValueStatements {
public:
    /// How the file is opened: `ReadWrite` creates it and the table (WAL, full syncs); `ReadOnly` never
    /// writes, creates or changes a file, and reads a store closed cleanly as immutable (no lock, no
    /// side files).
    enum class Mode { ReadWrite, ReadOnly };

    KeyValueStatements(const std::filesystem::path& file, Mode mode);
    KeyValueStatements(const KeyValueStatements&) = delete;
    KeyValueStatements& operator=(const KeyValueStatements&) = delete;

    /// The value under `key` in the table, or none.
    std::optional<std::string> Get(const std::string& key);
    /// Adds every key of the table to `keys`.
    void AddKeys(std::set<std::string, std::less<>>& keys);
    /// The longest key plus value, in bytes, a row takes (SQLite's length limit less a row's bookkeeping).
    std::size_t MaxLength() const;
    /// Writes `batches` in one transaction, in order; a failure rolls all of them back.
    void Commit(const std::vector<const KeyValueBatch*>& batches);

    const std::filesystem::path& File() const { return file; }

private:
    friend struct KeyValueStoreTesting; // tests lower SQLite's limits on the store's connections

    void Execute(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    void BindText(sqlite3_stmt* statement, int index, const std::string& text, const std::string& what);
    [[noreturn]] void Fail(const std::string& what) const;

    // Closed with the object, and by a constructor that throws half way.
    struct Handles {
        sqlite3* db = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* keys = nullptr;
        ~Handles();
    };

    std::filesystem::path file;
    Handles handles;
};

} // namespace engine
