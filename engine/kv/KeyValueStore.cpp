#include "engine/kv/KeyValueStore.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <memory>
#include <mutex>

#include <sqlite3.h>

namespace engine {

namespace {

struct DefaultStore {
    std::mutex mutex;
    std::unique_ptr<KeyValueStore> store;
    bool registered = false;
};

DefaultStore& TheDefault() {
    static DefaultStore holder;
    return holder;
}

// Resets a prepared statement when a call is done with it, whichever way the call leaves.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : file(file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw IoError("Cannot open the key-value store " + file.string() + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db, 5000);
        // WAL with a full sync: every commit is on disk before Save returns, and readers in other
        // processes (the developer tool) never block the game.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        setStatement = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        getStatement = Prepare("SELECT value FROM prefs WHERE key = ?1");
        deleteStatement = Prepare("DELETE FROM prefs WHERE key = ?1");
        keysStatement = Prepare("SELECT key FROM prefs ORDER BY key");
    } catch (...) {
        for (sqlite3_stmt* statement : {setStatement, getStatement, deleteStatement, keysStatement}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        throw;
    }
}

KeyValueStore::~KeyValueStore() {
    try {
        Save();
    } catch (const std::exception& error) {
        Log::Error(std::string("Key-value store: pending changes not saved: ") + error.what());
    }
    for (sqlite3_stmt* statement : {setStatement, getStatement, deleteStatement, keysStatement}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

KeyValueStore& KeyValueStore::Default() {
    const std::filesystem::path wanted = DataDirectory::Path() / FileName;
    DefaultStore& holder = TheDefault();
    std::lock_guard lock(holder.mutex);
    if (!holder.store || holder.store->File() != wanted) {
        holder.store.reset();
        holder.store = std::make_unique<KeyValueStore>(wanted);
    }
    if (!holder.registered) {
        holder.registered = true;
        StaticResets::Register([] {
            DefaultStore& h = TheDefault();
            std::lock_guard resetLock(h.mutex);
            h.store.reset();
            h.registered = false;
        });
    }
    return *holder.store;
}

void KeyValueStore::Set(const std::string& key, const std::string& value) {
    BeginIfNeeded();
    StatementUse use{setStatement};
    sqlite3_bind_text(setStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(setStatement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(setStatement) != SQLITE_DONE) {
        Fail("set " + key);
    }
}

std::optional<std::string> KeyValueStore::Get(const std::string& key) const {
    StatementUse use{getStatement};
    sqlite3_bind_text(getStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int result = sqlite3_step(getStatement);
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        Fail("get " + key);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStatement, 0));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(getStatement, 0)));
}

bool KeyValueStore::Has(const std::string& key) const {
    return Get(key).has_value();
}

void KeyValueStore::Delete(const std::string& key) {
    BeginIfNeeded();
    StatementUse use{deleteStatement};
    sqlite3_bind_text(deleteStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(deleteStatement) != SQLITE_DONE) {
        Fail("delete " + key);
    }
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    StatementUse use{keysStatement};
    int result;
    while ((result = sqlite3_step(keysStatement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keysStatement, 0));
        keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(keysStatement, 0)));
    }
    if (result != SQLITE_DONE) {
        Fail("list keys");
    }
    return keys;
}

void KeyValueStore::Save() {
    if (!inTransaction) {
        return;
    }
    Execute("COMMIT");
    inTransaction = false;
}

void KeyValueStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw IoError("Key-value store " + file.string() + ": " + sql + " failed: " + message);
    }
}

void KeyValueStore::BeginIfNeeded() {
    if (!inTransaction) {
        Execute("BEGIN IMMEDIATE");
        inTransaction = true;
    }
}

sqlite3_stmt* KeyValueStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Fail(std::string("prepare ") + sql);
    }
    return statement;
}

void KeyValueStore::Fail(const std::string& what) const {
    throw IoError("Key-value store " + file.string() + ": cannot " + what + ": " + sqlite3_errmsg(db));
}

} // namespace engine
