#pragma once

#include "engine/core/Log.h"
#include "engine/kv/KeyValueStatements.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

/// The changes of a key-value store on their way to disk. Changes since the last save form one batch;
/// the batches are committed in the order they were saved, by the calling thread until the first save in
/// the background, then by a writer thread of their own, which retries a failed commit (after 20 ms,
/// doubling up to 2 s) and puts whatever is queued into one transaction. Until a change is on disk, its
/// newest value is kept here for the store's reads. What the writer thread has to say is logged on the
/// calling thread at its next call.
class KeyValueWriter {
public:
    /// Commits through `connection`, which is its own from now on.
    explicit KeyValueWriter(std::unique_ptr<KeyValueStatements> connection);
    /// Commits everything saved or pending, then stops the writer thread; errors are logged, not thrown.
    ~KeyValueWriter();
    KeyValueWriter(const KeyValueWriter&) = delete;
    KeyValueWriter& operator=(const KeyValueWriter&) = delete;

    /// A change for the next save (`value` null: delete the key).
    void Change(const std::string& key, KeyValueText value);
    /// Whether `key` has a change not on disk yet; if so, `outValue` is its newest value (none: deleted).
    bool Unwritten(const std::string& key, std::optional<std::string>& outValue) const;
    /// Every key with a change not on disk yet, and whether it is present after it.
    std::map<std::string, bool, std::less<>> UnwrittenKeys() const;

    /// Commits pending changes and returns once they and every earlier save are on disk (a no-op when
    /// nothing is pending or on its way);
    /// throws `IoError` when the commit fails or takes more than a few seconds (the writer keeps
    /// retrying it).
    void Save();
    /// Hands pending changes to the writer thread (started now if need be) and returns at once, or, with
    /// `wait`, waits for them as `WaitForWriter` does.
    void SaveInBackground(bool wait);
    /// Waits until every save so far is on disk, or until the writer's next failed try (at most a few
    /// seconds); a save still not on disk then is logged as an error, kept and retried.
    void WaitForWriter();

private:
    friend struct KeyValueStoreTesting; // tests lower SQLite's limits on the store's connections

    struct Newest {
        KeyValueText value;      // null: deleted
        std::uint64_t batch = 0; // the batch that carries it; 0 while still pending
    };

    // Queues the pending changes as a batch and wakes the writer if it waits for work; returns the
    // batch's number (0 when nothing was pending).
    std::uint64_t Enqueue();
    void WaitFor(std::uint64_t number, bool throwOnFailure);
    void RunWriter();
    // Commits the queue on the calling thread (when there is no writer thread).
    void CommitQueued();
    // After a commit, with the lock held: reads of the batch's keys go to the table, unless a newer
    // change waits.
    void Forget(const KeyValueBatch& batch);
    void ReportWriterLog();

    std::unique_ptr<KeyValueStatements> connection;
    std::vector<KeyValueChange> pending;

    // Shared with the writer thread.
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable committed;
    std::map<std::string, Newest, std::less<>> newest; // values saved or pending but not yet on disk
    std::deque<KeyValueBatch> queue;
    std::uint64_t lastQueued = 0;
    std::uint64_t lastCommitted = 0;
    std::uint64_t failures = 0; // failed commit attempts so far
    bool stopping = false;
    bool writerIdle = false; // the writer waits for a batch, so a new one must wake it
    std::vector<std::pair<LogType, std::string>> writerLog;

    // The writer thread's own: the batches of its current commit, and those done, freed unlocked.
    std::vector<const KeyValueBatch*> writing;
    std::vector<KeyValueBatch> written;
    // Started with the first save in the background; a forked child never touches its parent's thread.
    std::unique_ptr<std::thread> writer;
    int writerProcess = 0;
};

} // namespace engine
