#include "engine/kv/KeyValueWriter.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <chrono>

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// A failed commit is retried after this long, doubling up to the cap.
constexpr auto kFirstRetry = std::chrono::milliseconds(20);
constexpr auto kLongestRetry = std::chrono::seconds(2);
// When the store closes, a failing commit gets this many more tries before it is given up (and logged).
constexpr int kRetriesWhenClosing = 3;
// The longest a caller waits for the writer: a pause or quit must not hang on a disk that never
// recovers (the platform ends a process that does not answer).
constexpr auto kLongestWait = std::chrono::seconds(3);

bool IsPowerOfTwo(std::uint64_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

KeyValueWriter::KeyValueWriter(std::unique_ptr<KeyValueStatements> connection)
    : connection(std::move(connection)) {}

KeyValueWriter::~KeyValueWriter() {
    if (writer && writerProcess != getpid()) {
        // A forked copy: the thread, its queue and its connection belong to the parent process.
        (void)writer.release();
        (void)connection.release();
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

void KeyValueWriter::Change(const std::string& key, KeyValueText value) {
    std::lock_guard lock(mutex);
    newest[key] = Newest{value, 0};
    pending.push_back(KeyValueChange{key, std::move(value)});
}

bool KeyValueWriter::Unwritten(const std::string& key, std::optional<std::string>& outValue) const {
    // Entries leave only after their commit.
    std::lock_guard lock(mutex);
    auto found = newest.find(key);
    if (found == newest.end()) {
        return false;
    }
    const KeyValueText& value = found->second.value;
    outValue = value ? std::optional<std::string>(*value) : std::nullopt;
    return true;
}

std::map<std::string, bool, std::less<>> KeyValueWriter::UnwrittenKeys() const {
    std::map<std::string, bool, std::less<>> changed;
    std::lock_guard lock(mutex);
    for (const auto& [key, entry] : newest) {
        changed[key] = entry.value != nullptr;
    }
    return changed;
}

void KeyValueWriter::Save() {
    ReportWriterLog();
    std::uint64_t number = Enqueue();
    if (number == 0) {
        // Nothing new, but earlier saves may still be on their way, or failing: they are waited for too.
        std::lock_guard lock(mutex);
        number = lastQueued > lastCommitted ? lastQueued : 0;
    }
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

void KeyValueWriter::SaveInBackground(bool wait) {
    ReportWriterLog();
    const std::uint64_t number = Enqueue();
    if (number == 0) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the commit is made here.
    CommitQueued();
    return;
#endif
    if (!writer) {
        writerProcess = getpid();
        writer = std::make_unique<std::thread>([this] { RunWriter(); });
    }
    if (wait) {
        WaitFor(number, false);
    }
}

void KeyValueWriter::WaitForWriter() {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(mutex);
        number = lastQueued;
    }
    if (writer) {
        WaitFor(number, false);
    }
}

std::uint64_t KeyValueWriter::Enqueue() {
    std::uint64_t number = 0;
    bool wakeWriter = false;
    {
        std::lock_guard lock(mutex);
        if (pending.empty()) {
            return 0;
        }
        KeyValueBatch batch;
        batch.number = number = ++lastQueued;
        batch.changes.swap(pending);
        for (const KeyValueChange& change : batch.changes) {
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

void KeyValueWriter::WaitFor(std::uint64_t number, bool throwOnFailure) {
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
    const std::string message = "Key-value store " + connection->File().string() + ": " +
                                std::to_string(waiting) +
                                " save(s) not on disk yet; they are kept and retried";
    if (throwOnFailure) {
        throw IoError(message);
    }
    Log::Error(message);
}

void KeyValueWriter::ReportWriterLog() {
    std::vector<std::pair<LogType, std::string>> messages;
    {
        std::lock_guard lock(mutex);
        messages.swap(writerLog);
    }
    for (const auto& [type, message] : messages) {
        Log::Write(type, message);
    }
}

void KeyValueWriter::RunWriter() {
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
        for (const KeyValueBatch& batch : queue) {
            writing.push_back(&batch);
        }
        lock.unlock();
        bool ok = true;
        std::string error;
        try {
            connection->Commit(writing);
        } catch (const std::exception& failure) {
            ok = false;
            error = failure.what();
        }
        lock.lock();
        if (ok) {
            for (const KeyValueBatch* batch : writing) {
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

void KeyValueWriter::CommitQueued() {
    // Only without a writer thread, so the queue is this thread's.
    std::vector<const KeyValueBatch*> batches;
    for (const KeyValueBatch& batch : queue) {
        batches.push_back(&batch);
    }
    if (batches.empty()) {
        return;
    }
    connection->Commit(batches);
    std::lock_guard lock(mutex);
    for (const KeyValueBatch* batch : batches) {
        Forget(*batch);
    }
    lastCommitted = queue.back().number;
    queue.clear();
#ifdef __EMSCRIPTEN__
    // The data folder is in memory until the page copies it to the browser's storage (IndexedDB).
    EM_ASM({
        if (Module.persist)
            Module.persist();
    });
#endif
}

void KeyValueWriter::Forget(const KeyValueBatch& batch) {
    // On disk now: reads go to the table, unless a newer change of the key is still waiting.
    for (const KeyValueChange& change : batch.changes) {
        auto found = newest.find(change.key);
        if (found != newest.end() && found->second.batch == batch.number) {
            newest.erase(found);
        }
    }
}

} // namespace engine
