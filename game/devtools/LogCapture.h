#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace game {

/// One captured log message.
struct LogData {
    /// "HH:mm:ss" of its arrival.
    std::string time;
    /// "Info", "Warning", "Error" or "Fatal".
    std::string type;
    std::string message;
    std::string stackTrace;
    /// "[" + type + "] [" + time + "] " + message, the line the list shows.
    std::string showName;
};

/// The console's log: every message since the last clear, oldest first, with counts per type, the type
/// filters and the selected message. It does no locking of its own; the console guards it, since messages
/// may arrive from a loader thread.
class LogCapture {
public:
    /// Appends a message of the host's log, stamped with the local time, and counts it.
    void Add(const std::string& condition, const std::string& stackTrace, engine::LogType kind);
    /// Empties the list, zeroes the counts and deselects.
    void Clear();

    /// The messages, oldest first, and how many of each type arrived.
    const std::vector<LogData>& LogInformations() const { return _logInformations; }
    int InfoLogCount() const { return _infoLogCount; }
    int WarningLogCount() const { return _warningLogCount; }
    int ErrorLogCount() const { return _errorLogCount; }
    int FatalLogCount() const { return _fatalLogCount; }

    /// Messages the filters let through, oldest first, as indices into `LogInformations`.
    const std::vector<int>& ShownLogIndices();
    /// Which types the list shows.
    void SetLogFilters(bool info, bool warning, bool error, bool fatal);
    bool ShowInfoLog() const { return _showInfoLog; }
    bool ShowWarningLog() const { return _showWarningLog; }
    bool ShowErrorLog() const { return _showErrorLog; }
    bool ShowFatalLog() const { return _showFatalLog; }

    /// The selected message's index into `LogInformations`, or -1.
    int CurrentLogIndex() const { return _currentLogIndex; }
    void SetCurrentLogIndex(int index) { _currentLogIndex = index; }

private:
    std::vector<LogData> _logInformations;
    int _currentLogIndex = -1;
    int _infoLogCount = 0;
    int _warningLogCount = 0;
    int _errorLogCount = 0;
    int _fatalLogCount = 0;
    bool _showInfoLog = true;
    bool _showWarningLog = true;
    bool _showErrorLog = true;
    bool _showFatalLog = true;
    std::vector<int> shownIndices;
    bool shownDirty = true;
};

} // namespace game
