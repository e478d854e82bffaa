/*
 * Appends progression events as JSON lines to a size-limited log and passes each event on to
 * subscribers. The initialised flag, the limit and the subscriber list sit in one state, made on
 * first use and deleted by a static reset, after which the next use starts again from the defaults
 * with no subscribers. An initialised SDK checks the log's size, rotates it if needed and appends
 * the line; only then are subscribers called, and a failed write does not stop that.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

struct State {
    bool initialized = false;
    std::uintmax_t logLimitBytes = AnalyticsSdk::DefaultLogLimitBytes;
    Event<const ProgressionEvent&> onProgression;
};

State& Current() {
    // A plain pointer lets the reset delete the state and the next call build a new one. A
    // reference from `OnProgression` must not be kept across a reset.
    static State* state = nullptr;
    if (state == nullptr) {
        state = new State();
        StaticResets::Register([] {
            delete state;
            state = nullptr;
        });
    }
    return *state;
}

const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "unknown";
}

// Moves the log aside when `incoming` more bytes would take it past the limit, so the current and the
// rotated file together stay near twice the limit however long the game runs.
void RotateIfFull(const std::filesystem::path& log, std::uintmax_t incoming) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(log, error);
    // A log that does not exist yet reports an error and needs no rotation. An empty one stays
    // too, so a line longer than the limit is still written. With a limit of 100, a 90-byte log
    // takes 10 more bytes but rotates for 11.
    if (error || size == 0 || size + incoming <= Current().logLimitBytes) {
        return;
    }
    const std::filesystem::path rotated = log.parent_path() / AnalyticsSdk::RotatedLogFileName;
    std::filesystem::rename(log, rotated, error);
    if (error) {
        // A log that cannot move aside is dropped rather than left to grow without bound.
        Log::Warning("Analytics: cannot rotate " + log.string() + " (" + error.message() +
                     "), starting it anew");
        std::filesystem::remove(log, error);
    }
}

} // namespace

void AnalyticsSdk::Initialize() {
    Current().initialized = true;
}

bool AnalyticsSdk::IsInitialized() {
    return Current().initialized;
}

void AnalyticsSdk::SetLogLimitBytes(std::uintmax_t bytes) {
    Current().logLimitBytes = bytes;
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                       const std::string& progression02) {
    const ProgressionEvent event{status, progression01, progression02};
    if (Current().initialized) {
        const nlohmann::json line = {{"event", "progression"},
                                     {"status", StatusName(status)},
                                     {"progression01", progression01},
                                     {"progression02", progression02}};
        const std::filesystem::path log = DataDirectory::Path() / LogFileName;
        const std::string text = line.dump() + '\n';
        // Must come before the open below, so that the line goes into the new file.
        RotateIfFull(log, text.size());
        std::ofstream out(log, std::ios::app);
        out << text;
        if (!out) {
            Log::Warning("Analytics: cannot append to " + log.string());
        }
    }
    Current().onProgression.Invoke(event);
}

Event<const ProgressionEvent&>& AnalyticsSdk::OnProgression() {
    return Current().onProgression;
}

} // namespace engine
