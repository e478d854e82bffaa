#include "engine/kv/KeyValueStore.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include <sqlite3.h>
#include <unistd.h>

namespace engine {

namespace {

struct DefaultStore {
    std::mutex mutex;
    KeyValueStore::Access access = KeyValueStore::Access::ReadWrite;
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

// A failed commit is retried after this long, doubling up to the cap.
constexpr auto kFirstRetry = std::chrono::milliseconds(20);
constexpr auto kLongestRetry = std::chrono::seconds(2);
// When the store closes, a failing commit gets this many more tries before it is given up (and logged).
constexpr int kRetriesWhenClosing = 3;
// The longest a caller waits for the writer: a pause or quit must not hang on a disk that never
// recovers (the platform ends a process that does not answer).
constexpr auto kLongestWait = std::chrono::seconds(3);
// SQLite's length limit covers a whole row, and the key's index entry carries the row id: a few bytes of
// headers and id come on top of the texts.
constexpr std::size_t kRowBookkeeping = 16;

bool IsPowerOfTwo(std::uint64_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// Waits for the default store's writer when the application pauses or quits, as the platform may end
// the process soon after either.
class StoreFlusher : public Subsystem {
public:
    static void EnsureOn(Host& host) {
        if (host.GetSubsystem<StoreFlusher>() == nullptr) {
            host.AddSubsystem<StoreFlusher>();
        }
    }
    void OnApplicationPause(bool paused) override {
        if (paused) {
            Flush();
        }
    }
    void OnApplicationQuit() override { Flush(); }

private:
    static void Flush() {
        DefaultStore& holder = TheDefault();
        std::lock_guard lock(holder.mutex);
        if (holder.store) {
            holder.store->WaitForWriter();
        }
    }
};

} // namespace

KeyValueStore::Connection::~Connection() {
    for (sqlite3_stmt* statement : {set, get, remove, keys}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

KeyValueStore::KeyValueStore(const std::filesystem::path& file, Access access) : file(file), access(access) {
    if (access == Access::ReadOnly) {
        if (std::filesystem::exists(file)) {
            reader = OpenReadOnly();
        }
        return;
    }
    reader = Open();
    writerConnection = Open();
}

std::unique_ptr<KeyValueStore::Connection> KeyValueStore::OpenReadOnly() const {
    // A read-only connection to a WAL store leaves its -wal and -shm files behind, and cannot make them
    // in a read-only folder. A store without a -wal file was closed cleanly and is all in its main
    // file, which is then read as immutable: no lock, no side file.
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
    const bool clean = !std::filesystem::exists(file.string() + "-wal");
    uri += clean ? "?immutable=1" : "?mode=ro";
    auto connection = std::make_unique<Connection>();
    sqlite3*& db = connection->db;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        throw IoError("Cannot open the key-value store " + file.string() + " to read: " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    connection->get = Prepare(db, "SELECT value FROM prefs WHERE key = ?1");
    connection->keys = Prepare(db, "SELECT key FROM prefs ORDER BY key");
    return connection;
}

void KeyValueStore::CheckWritable() const {
    if (access == Access::ReadOnly) {
        throw IoError("Key-value store " + file.string() + " is open read-only");
    }
}

std::unique_ptr<KeyValueStore::Connection> KeyValueStore::Open() const {
    auto connection = std::make_unique<Connection>();
    sqlite3*& db = connection->db;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        throw IoError("Cannot open the key-value store " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    // WAL with a full sync: every commit is on disk once it returns, and readers (the game's own reads,
    // the developer tool) never wait for the writer.
    Execute(db, "PRAGMA journal_mode=WAL");
    Execute(db, "PRAGMA synchronous=FULL");
    Execute(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    connection->set = Prepare(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    connection->get = Prepare(db, "SELECT value FROM prefs WHERE key = ?1");
    connection->remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    connection->keys = Prepare(db, "SELECT key FROM prefs ORDER BY key");
    return connection;
}

KeyValueStore::~KeyValueStore() {
    if (writer && writerProcess != getpid()) {
        // A forked copy: the thread, its queue and its connection belong to the parent process.
        (void)writer.release();
        (void)writerConnection.release();
        return;
    }
    try {
        Enqueue();
        if (!writer) {
            // Nothing was ever saved in the background: commit here.
            CommitQueued();
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Key-value store: pending changes not saved: ") + error.what());
    }
    if (writer) {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        writer->join();
        ReportWriterLog();
    }
}

void KeyValueStore::SetDefaultAccess(Access access) {
    DefaultStore& holder = TheDefault();
    std::lock_guard lock(holder.mutex);
    holder.access = access;
}

KeyValueStore& KeyValueStore::Default() {
    DefaultStore& holder = TheDefault();
    std::lock_guard lock(holder.mutex);
    // Every save comes here: no file system call unless the store must be opened.
    const std::filesystem::path wanted = DataDirectory::PathToRead() / FileName;
    if (!holder.store || holder.store->File() != wanted || holder.store->access != holder.access) {
        holder.store.reset();
        if (holder.access == Access::ReadWrite) {
            DataDirectory::Path(); // makes the folder
        }
        holder.store = std::make_unique<KeyValueStore>(wanted, holder.access);
    }
    if (!holder.registered) {
        holder.registered = true;
        StaticResets::Register([] {
            DefaultStore& h = TheDefault();
            std::lock_guard resetLock(h.mutex);
            h.store.reset();
            h.access = KeyValueStore::Access::ReadWrite;
            h.registered = false;
        });
    }
    return *holder.store;
}

std::size_t KeyValueStore::MaxLength() const {
    if (!reader) {
        return 0;
    }
    const int limit = sqlite3_limit(reader->db, SQLITE_LIMIT_LENGTH, -1);
    return static_cast<std::size_t>(limit) > kRowBookkeeping
               ? static_cast<std::size_t>(limit) - kRowBookkeeping
               : 0;
}

void KeyValueStore::Set(const std::string& key, std::string value) {
    CheckWritable();
    // Refused here, on the caller's thread: the writer would only fail at it again and again.
    if (key.size() + value.size() > MaxLength()) {
        throw ArgumentOutOfRangeError("Key-value store " + file.string() +
                                          ": cannot store a key and value of " +
                                          std::to_string(key.size() + value.size()) + " bytes; at most " +
                                          std::to_string(MaxLength()) + " fit",
                                      "value");
    }
    Text text = std::make_shared<const std::string>(std::move(value));
    std::lock_guard lock(mutex);
    newest[key] = Newest{text, 0};
    pending.push_back(Change{key, std::move(text)});
}

void KeyValueStore::Delete(const std::string& key) {
    CheckWritable();
    if (key.size() > MaxLength()) {
        return; // never stored, and the writer could not even look it up
    }
    std::lock_guard lock(mutex);
    newest[key] = Newest{nullptr, 0};
    pending.push_back(Change{key, nullptr});
}

std::optional<std::string> KeyValueStore::Get(const std::string& key) const {
    {
        // Not on disk yet: the newest value is here. Entries leave only after their commit.
        std::lock_guard lock(mutex);
        auto found = newest.find(key);
        if (found != newest.end()) {
            const Text& value = found->second.value;
            return value ? std::optional<std::string>(*value) : std::nullopt;
        }
    }
    if (!reader) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = reader->get;
    StatementUse use{statement};
    BindText(reader->db, statement, 1, key, "get " + key);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        Fail(reader->db, "get " + key);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
}

bool KeyValueStore::Has(const std::string& key) const {
    return Get(key).has_value();
}

std::vector<std::string> KeyValueStore::Keys() const {
    // The unwritten changes first: what commits meanwhile is then in the table.
    std::map<std::string, bool, std::less<>> changed; // key -> present
    {
        std::lock_guard lock(mutex);
        for (const auto& [key, entry] : newest) {
            changed[key] = entry.value != nullptr;
        }
    }
    std::set<std::string, std::less<>> keys;
    if (!reader) {
        return {};
    }
    sqlite3_stmt* statement = reader->keys;
    StatementUse use{statement};
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        keys.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (result != SQLITE_DONE) {
        Fail(reader->db, "list keys");
    }
    for (const auto& [key, present] : changed) {
        if (present) {
            keys.insert(key);
        } else {
            keys.erase(key);
        }
    }
    return {keys.begin(), keys.end()};
}

std::uint64_t KeyValueStore::Enqueue() {
    std::uint64_t number = 0;
    bool wakeWriter = false;
    {
        std::lock_guard lock(mutex);
        if (pending.empty()) {
            return 0;
        }
        Batch batch;
        batch.number = number = ++lastQueued;
        batch.changes.swap(pending);
        for (const Change& change : batch.changes) {
            newest[change.key].batch = number;
        }
        queue.push_back(std::move(batch));
        // A busy writer takes the batch with its next commit; only an idle one needs the wake-up call.
        wakeWriter = writerIdle;
    }
    if (wakeWriter) {
        wake.notify_one();
    }
    return number;
}

void KeyValueStore::Save() {
    ReportWriterLog();
    const std::uint64_t number = Enqueue();
    if (number == 0) {
        return;
    }
    if (!writer) {
        // No writer yet: commit in place, in order.
        CommitQueued();
        return;
    }
    WaitFor(number, true);
}

void KeyValueStore::SaveInBackground() {
    ReportWriterLog();
    if (Host* host = Host::TryCurrent()) {
        StoreFlusher::EnsureOn(*host);
    }
    const std::uint64_t number = Enqueue();
    if (number == 0) {
        return;
    }
    if (!writer) {
        writerProcess = getpid();
        writer = std::make_unique<std::thread>([this] { RunWriter(); });
    }
    const Host* host = Host::TryCurrent();
    if (host != nullptr && (host->QuitRequested() || !Application::IsFocused())) {
        WaitFor(number, false);
    }
}

void KeyValueStore::WaitForWriter() {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(mutex);
        number = lastQueued;
    }
    if (writer) {
        WaitFor(number, false);
    }
}

void KeyValueStore::WaitFor(std::uint64_t number, bool throwOnFailure) {
    std::uint64_t waiting = 0;
    {
        std::unique_lock lock(mutex);
        const std::uint64_t failuresBefore = failures;
        // A writer waiting to retry tries again now rather than after its pause.
        wake.notify_one();
        committed.wait_for(lock, kLongestWait,
                           [&] { return lastCommitted >= number || failures > failuresBefore; });
        waiting = number > lastCommitted ? number - lastCommitted : 0;
    }
    ReportWriterLog();
    if (waiting == 0) {
        return;
    }
    const std::string message = "Key-value store " + file.string() + ": " + std::to_string(waiting) +
                                " save(s) not on disk yet; they are kept and retried";
    if (throwOnFailure) {
        throw IoError(message);
    }
    Log::Error(message);
}

void KeyValueStore::ReportWriterLog() {
    std::vector<std::pair<LogType, std::string>> messages;
    {
        std::lock_guard lock(mutex);
        messages.swap(writerLog);
    }
    for (const auto& [type, message] : messages) {
        Log::Write(type, message);
    }
}

void KeyValueStore::RunWriter() {
    std::unique_lock lock(mutex);
    auto retryIn = kFirstRetry;
    int closingTries = 0;
    std::uint64_t failedInARow = 0;
    for (;;) {
        writerIdle = true;
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        writerIdle = false;
        if (queue.empty()) {
            return; // stopping, and everything is written
        }
        // Whatever is queued goes in one transaction: still whole saves, in order, and a slow disk
        // costs one sync for many saves. Batches are only appended, so these stay put while unlocked
        // (the queue itself is only read under the lock).
        // The lock is held only for bookkeeping: a save on the main thread never waits for a commit,
        // an allocation or a free here.
        const std::size_t taken = queue.size();
        writing.clear();
        for (const Batch& batch : queue) {
            writing.push_back(&batch);
        }
        lock.unlock();
        bool ok = true;
        std::string error;
        try {
            Commit(writing);
        } catch (const std::exception& failure) {
            ok = false;
            error = failure.what();
        }
        lock.lock();
        if (ok) {
            for (const Batch* batch : writing) {
                Forget(*batch);
            }
            lastCommitted = writing.back()->number;
            for (std::size_t i = 0; i < taken; ++i) {
                written.push_back(std::move(queue.front()));
                queue.pop_front();
            }
            if (failedInARow > 0) {
                writerLog.emplace_back(LogType::Warning,
                                       "Key-value store: saves reach the disk again after " +
                                           std::to_string(failedInARow) + " failed tries");
            }
            retryIn = kFirstRetry;
            closingTries = 0;
            failedInARow = 0;
            committed.notify_all();
            lock.unlock();
            written.clear();
            lock.lock();
            continue;
        }
        ++failures;
        // A disk that stays full fails every try: the log hears of the 1st, 2nd, 4th, 8th... of a run.
        if (IsPowerOfTwo(++failedInARow)) {
            writerLog.emplace_back(LogType::Error, "Key-value store: a save failed (try " +
                                                       std::to_string(failedInARow) +
                                                       ") and will be retried: " + error);
        }
        committed.notify_all();
        if (stopping && ++closingTries > kRetriesWhenClosing) {
            writerLog.emplace_back(LogType::Error,
                                   "Key-value store: " + std::to_string(queue.size()) +
                                       " save(s) could not be written before closing and are lost");
            return;
        }
        wake.wait_for(lock, retryIn);
        retryIn = std::min<std::chrono::milliseconds>(retryIn * 2, kLongestRetry);
    }
}

void KeyValueStore::Commit(const std::vector<const Batch*>& batches) {
    Connection& connection = *writerConnection;
    Execute(connection.db, "BEGIN IMMEDIATE");
    try {
        for (const Batch* batch : batches) {
            CommitChanges(connection, *batch);
        }
        Execute(connection.db, "COMMIT");
    } catch (...) {
        sqlite3_exec(connection.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void KeyValueStore::CommitQueued() {
    // Only without a writer thread, so the queue is this thread's.
    std::vector<const Batch*> batches;
    for (const Batch& batch : queue) {
        batches.push_back(&batch);
    }
    if (batches.empty()) {
        return;
    }
    Commit(batches);
    std::lock_guard lock(mutex);
    for (const Batch* batch : batches) {
        Forget(*batch);
    }
    lastCommitted = queue.back().number;
    queue.clear();
}

void KeyValueStore::CommitChanges(Connection& connection, const Batch& batch) {
    for (const Change& change : batch.changes) {
        sqlite3_stmt* statement = change.value ? connection.set : connection.remove;
        StatementUse use{statement};
        const std::string what = (change.value ? "set " : "delete ") + change.key;
        BindText(connection.db, statement, 1, change.key, what);
        if (change.value) {
            BindText(connection.db, statement, 2, *change.value, what);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            Fail(connection.db, (change.value ? "set " : "delete ") + change.key);
        }
    }
}

void KeyValueStore::Forget(const Batch& batch) {
    // On disk now: reads go to the table, unless a newer change of the key is still waiting.
    for (const Change& change : batch.changes) {
        auto found = newest.find(change.key);
        if (found != newest.end() && found->second.batch == batch.number) {
            newest.erase(found);
        }
    }
}

void KeyValueStore::Execute(sqlite3* db, const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw IoError("Key-value store " + file.string() + ": " + sql + " failed: " + message);
    }
}

sqlite3_stmt* KeyValueStore::Prepare(sqlite3* db, const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Fail(db, std::string("prepare ") + sql);
    }
    return statement;
}

void KeyValueStore::BindText(sqlite3* db, sqlite3_stmt* statement, int index, const std::string& text,
                             const std::string& what) const {
    // A text past SQLite's length limit fails here; unchecked, the step would report a missing value.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) !=
            SQLITE_OK) {
        throw IoError("Key-value store " + file.string() + ": cannot " + what + ": a text of " +
                      std::to_string(text.size()) + " bytes: " + sqlite3_errmsg(db));
    }
}

void KeyValueStore::Fail(sqlite3* db, const std::string& what) const {
    throw IoError("Key-value store " + file.string() + ": cannot " + what + ": " + sqlite3_errmsg(db));
}

} // namespace engine
