#pragma once

#include "engine/core/Event.h"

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
class AnalyticsSdk {
public:
    static constexpr const char* LogFileName = "analytics.jsonl";

    /// Starts writing events to the data folder's analytics file.
    static void Initialize();
    static bool IsInitialized();
    /// Records a progression event.
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = std::string());
    /// Raised for every progression event, in the order they are added.
    static Event<const ProgressionEvent&>& OnProgression();
};

} // namespace engine
