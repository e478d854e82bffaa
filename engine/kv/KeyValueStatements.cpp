#include "engine/kv/KeyValueStatements.h"

#include "engine/core/Errors.h"

#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace engine {

namespace {

// Resets a prepared statement when a call is done with it, whichever way the call leaves.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// SQLite's length limit covers a whole row, and the key's index entry carries the row id: a few bytes of
// headers and id come on top of the texts.
constexpr std::size_t kRowBookkeeping = 16;

// A URI naming `file`, with the characters a URI gives a meaning escaped.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[static_cast<unsigned char>(c) & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri;
}

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)";

/// Syncs the file or folder at `path` to disk; false when it cannot be opened or synced.
bool Sync(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

/// Puts an empty store at `file`, whole or not at all. Made in place, its first two commits (WAL mode, the
/// table) would wait for seven syncs, which a first start of the game waits for; made beside it without
/// syncs, it is synced once and linked into place instead. A store another process placed first is kept;
/// where the file system cannot link, nothing is placed and the store is made in place as before.
void PlaceEmptyStore(const std::filesystem::path& file) {
    const std::filesystem::path building = file.string() + ".new";
    std::error_code ignored;
    // Left by a start that stopped midway.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(building.string() + suffix, ignored);
    }
    sqlite3* db = nullptr;
    bool made = sqlite3_open_v2(building.c_str(), &db,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                nullptr) == SQLITE_OK;
    made = made && sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db, CreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closing the last connection moves the table from the -wal file into the store and removes it.
    made = sqlite3_close(db) == SQLITE_OK && made &&
           !std::filesystem::exists(building.string() + "-wal", ignored) && Sync(building);
    if (made && ::link(building.c_str(), file.c_str()) == 0) {
        Sync(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(building.string() + suffix, ignored);
    }
}

} // namespace

KeyValueStatements::Handles::~Handles() {
    for (sqlite3_stmt* statement : {set, get, remove, keys}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

KeyValueStatements::KeyValueStatements(const std::filesystem::path& file, Mode mode) : file(file) {
    // SQLite would wait forever on a FIFO and fail obscurely on a device or a folder.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw IoError("Cannot open the key-value store " + file.string() + ": not a regular file");
    }
    sqlite3*& db = handles.db;
    if (mode == Mode::ReadOnly) {
        // A read-only connection to a WAL store leaves its -wal and -shm files behind, and cannot make them
        // in a read-only folder. A store without a -wal file was closed cleanly and is all in its main
        // file, which is then read as immutable: no lock, no side file.
        const bool clean = !std::filesystem::exists(file.string() + "-wal");
        const std::string uri = FileUri(file) + (clean ? "?immutable=1" : "?mode=ro");
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            throw IoError("Cannot open the key-value store " + file.string() + " to read: " + message);
        }
        sqlite3_busy_timeout(db, 5000);
        handles.get = Prepare("SELECT value FROM prefs WHERE key = ?1");
        handles.keys = Prepare("SELECT key FROM prefs ORDER BY key");
        return;
    }
    if (!std::filesystem::exists(status)) {
        PlaceEmptyStore(file);
    }
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        throw IoError("Cannot open the key-value store " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    // WAL with a full sync: every commit is on disk once it returns, and readers (the game's own reads,
    // the developer tool) never wait for the writer.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute(CreateTable);
    handles.set = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    handles.get = Prepare("SELECT value FROM prefs WHERE key = ?1");
    handles.remove = Prepare("DELETE FROM prefs WHERE key = ?1");
    handles.keys = Prepare("SELECT key FROM prefs ORDER BY key");
}

std::optional<std::string> KeyValueStatements::Get(const std::string& key) {
    sqlite3_stmt* statement = handles.get;
    StatementUse use{statement};
    BindText(statement, 1, key, "get " + key);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        Fail("get " + key);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
}

void KeyValueStatements::AddKeys(std::set<std::string, std::less<>>& keys) {
    sqlite3_stmt* statement = handles.keys;
    StatementUse use{statement};
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        keys.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (result != SQLITE_DONE) {
        Fail("list keys");
    }
}

std::size_t KeyValueStatements::MaxLength() const {
    const int limit = sqlite3_limit(handles.db, SQLITE_LIMIT_LENGTH, -1);
    return static_cast<std::size_t>(limit) > kRowBookkeeping
               ? static_cast<std::size_t>(limit) - kRowBookkeeping
               : 0;
}

void KeyValueStatements::Commit(const std::vector<const KeyValueBatch*>& batches) {
    Execute("BEGIN IMMEDIATE");
    try {
        for (const KeyValueBatch* batch : batches) {
            for (const KeyValueChange& change : batch->changes) {
                sqlite3_stmt* statement = change.value ? handles.set : handles.remove;
                StatementUse use{statement};
                const std::string what = (change.value ? "set " : "delete ") + change.key;
                BindText(statement, 1, change.key, what);
                if (change.value) {
                    BindText(statement, 2, *change.value, what);
                }
                if (sqlite3_step(statement) != SQLITE_DONE) {
                    Fail(what);
                }
            }
        }
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(handles.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void KeyValueStatements::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(handles.db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(handles.db);
        sqlite3_free(error);
        throw IoError("Key-value store " + file.string() + ": " + sql + " failed: " + message);
    }
}

sqlite3_stmt* KeyValueStatements::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(handles.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        Fail(std::string("prepare ") + sql);
    }
    return statement;
}

void KeyValueStatements::BindText(sqlite3_stmt* statement, int index, const std::string& text,
                                  const std::string& what) {
    // A text past SQLite's length limit fails here; unchecked, the step would report a missing value.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) !=
            SQLITE_OK) {
        throw IoError("Key-value store " + file.string() + ": cannot " + what + ": a text of " +
                      std::to_string(text.size()) + " bytes: " + sqlite3_errmsg(handles.db));
    }
}

void KeyValueStatements::Fail(const std::string& what) const {
    throw IoError("Key-value store " + file.string() + ": cannot " + what + ": " +
                  sqlite3_errmsg(handles.db));
}

} // namespace engine
