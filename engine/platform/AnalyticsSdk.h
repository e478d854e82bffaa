#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace engine {

/// Status of a progression event.
enum class ProgressionStatus { Start, Complete, Fail };

/// One progression event: a status and up to two names ("Mission", "3").
struct ProgressionEvent {
    ProgressionStatus Status = ProgressionStatus::Start;
    std::string Progression01;
    std::string Progression02;
};

/// Desktop stand-in of the analytics SDK. Once initialised, every event is appended as one JSON line to
/// `analytics.jsonl` in the player data folder; listeners of `OnProgression` hear every event either way.
/// The file is kept bounded for runs of any length: when the next line would take it past the limit, it
/// becomes `analytics.1.jsonl` (replacing the older one) and a new file starts.
class AnalyticsSdk {
public:
    static constexpr const char* LogFileName = "analytics.jsonl";
    static constexpr const char* RotatedLogFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t DefaultLogLimitBytes = 1024 * 1024;

    /// Starts writing events to the data folder's analytics file.
    static void Initialize();
    static bool IsInitialized();
    /// Rotates the file at `bytes` instead of `DefaultLogLimitBytes` (tests use a small limit).
    static void SetLogLimitBytes(std::uintmax_t bytes);
    /// Records a progression event.
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = std::string());
    /// Raised for every progression event, in the order they are added.
    static Event<const ProgressionEvent&>& OnProgression();
};

} // namespace engine
