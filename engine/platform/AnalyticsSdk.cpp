/*
 * Writes progression events to a log file as JSON lines and passes them on to listeners. The
 * initialized flag and the listeners share one state object, built on first use; the flag controls
 * only the file, so listeners hear events before Initialize too.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

struct State {
    bool initialized = false;
    Event<const ProgressionEvent&> onProgression;
};

State& Current() {
    static State* state = nullptr;
    if (state == nullptr) {
        state = new State();
        // The reset also clears the pointer, so the next use builds a fresh state: uninitialised
        // and with no listeners.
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

} // namespace

void AnalyticsSdk::Initialize() {
    Current().initialized = true;
}

bool AnalyticsSdk::IsInitialized() {
    return Current().initialized;
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                       const std::string& progression02) {
    const ProgressionEvent event{status, progression01, progression02};
    if (Current().initialized) {
        const nlohmann::json line = {{"event", "progression"},
                                     {"status", StatusName(status)},
                                     {"progression01", progression01},
                                     {"progression02", progression02}};
        // Opened for each event and closed at the end of this block, so no file handle is held
        // between events.
        std::ofstream out(DataDirectory::Path() / LogFileName, std::ios::app);
        out << line.dump() << '\n';
        // A failed open makes the write fail too, so this one check covers both. The event still
        // reaches the listeners.
        if (!out) {
            Log::Warning("Analytics: cannot append to " + (DataDirectory::Path() / LogFileName).string());
        }
    }
    Current().onProgression.Invoke(event);
}

Event<const ProgressionEvent&>& AnalyticsSdk::OnProgression() {
    return Current().onProgression;
}

} // namespace engine
