/*
 * Routes changes to a writer and answers reads from two places: the changes the writer has not
 * committed yet, then the SQLite table through a connection of the store's own. That read
 * connection is for one thread at a time and takes no lock here, so the calls that use it, `Set`
 * and `Delete` for their length check included, must not overlap. A process-wide default store
 * sits behind a mutex and is reopened when the wanted path or access changes. A host subsystem
 * waits for that store's writer on pause and quit.
 */
#include "engine/kv/KeyValueStore.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"
#include "engine/kv/KeyValueStatements.h"
#include "engine/kv/KeyValueWriter.h"

#include <map>
#include <mutex>
#include <set>

namespace engine {

namespace {

// `mutex` guards the other fields. `store` stays null until the first `Default`, and after a
// reset.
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
    // Holds the mutex for the whole wait, so the store cannot be replaced meanwhile; a `Default`
    // call on another thread blocks until it ends.
    static void Flush() {
        DefaultStore& holder = TheDefault();
        std::lock_guard lock(holder.mutex);
        if (holder.store) {
            holder.store->WaitForWriter();
        }
    }
};

} // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file, Access access) : file(file), access(access) {
    if (access == Access::ReadOnly) {
        // Checked only here: a file created later stays invisible to this object, which goes on
        // reading as empty.
        if (std::filesystem::exists(file)) {
            reader = std::make_unique<KeyValueStatements>(file, KeyValueStatements::Mode::ReadOnly);
        }
        return;
    }
    // Opened first, and read-write although it only reads, because this mode creates the file and
    // table; the writer's connection then finds them in place.
    reader = std::make_unique<KeyValueStatements>(file, KeyValueStatements::Mode::ReadWrite);
    writer = std::make_unique<KeyValueWriter>(
        std::make_unique<KeyValueStatements>(file, KeyValueStatements::Mode::ReadWrite));
}

// Defined here because the `unique_ptr` members need their complete types. Members go in reverse
// order, so the writer ends before the reader closes.
KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::CheckWritable() const {
    if (access == Access::ReadOnly) {
        throw IoError("Key-value store " + file.string() + " is open read-only");
    }
}

void KeyValueStore::SetDefaultAccess(Access access) {
    DefaultStore& holder = TheDefault();
    std::lock_guard lock(holder.mutex);
    // An open store is untouched until the next `Default` notices the difference.
    holder.access = access;
}

// The reference dies when a later call reopens the store or the statics are reset, so fetch it
// anew instead of keeping it.
KeyValueStore& KeyValueStore::Default() {
    DefaultStore& holder = TheDefault();
    std::lock_guard lock(holder.mutex);
    // Every save comes here: no file system call unless the store must be opened.
    const std::filesystem::path wanted = DataDirectory::PathToRead() / FileName;
    if (!holder.store || holder.store->File() != wanted || holder.store->access != holder.access) {
        // The old store finishes and closes before the new one opens. If opening throws, the
        // holder stays empty and the next call tries again.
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
            // Lets the next `Default` register the reset again.
            h.registered = false;
        });
    }
    return *holder.store;
}

std::size_t KeyValueStore::MaxLength() const {
    return reader ? reader->MaxLength() : 0;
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
    writer->Change(key, std::make_shared<const std::string>(std::move(value)));
}

void KeyValueStore::Delete(const std::string& key) {
    CheckWritable();
    if (key.size() > MaxLength()) {
        return; // never stored, and the writer could not even look it up
    }
    writer->Change(key, nullptr);
}

std::optional<std::string> KeyValueStore::Get(const std::string& key) const {
    // Not on disk yet: the newest value is the writer's.
    if (std::optional<std::string> value; writer && writer->Unwritten(key, value)) {
        // May be empty: an unwritten deletion ends the lookup here and hides the row still in the
        // table.
        return value;
    }
    if (!reader) {
        return std::nullopt;
    }
    return reader->Get(key);
}

bool KeyValueStore::Has(const std::string& key) const {
    return Get(key).has_value();
}

std::vector<std::string> KeyValueStore::Keys() const {
    // The unwritten changes first: what commits meanwhile is then in the table.
    const std::map<std::string, bool, std::less<>> changed =
        writer ? writer->UnwrittenKeys() : std::map<std::string, bool, std::less<>>{};
    std::set<std::string, std::less<>> keys;
    if (!reader) {
        return {};
    }
    reader->AddKeys(keys);
    // With a and b in the table, b deleted and c set but unwritten, the result is a and c.
    for (const auto& [key, present] : changed) {
        if (present) {
            keys.insert(key);
        } else {
            keys.erase(key);
        }
    }
    return {keys.begin(), keys.end()};
}

void KeyValueStore::Save() {
    if (writer) {
        writer->Save();
    }
}

void KeyValueStore::SaveInBackground() {
    Host* host = Host::TryCurrent();
    if (host != nullptr) {
        StoreFlusher::EnsureOn(*host);
    }
    if (writer) {
        // The flag is true while quitting or unfocused, and false without a host.
        writer->SaveInBackground(host != nullptr && (host->QuitRequested() || !Application::IsFocused()));
    }
}

void KeyValueStore::WaitForWriter() {
    if (writer) {
        writer->WaitForWriter();
    }
}

} // namespace engine
