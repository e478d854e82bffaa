/*
 * Stores log messages and derives the filtered list from them on demand. Adding, clearing and
 * changing filters only mark that list stale; the next request for it rebuilds it once. Positions
 * in the message list serve as identifiers, which works because messages are only appended or all
 * cleared together.
 */
#include "devtools/LogCapture.h"

#include "devtools/LocalTimeText.h"

namespace game {

void LogCapture::Add(const std::string& condition, const std::string& stackTrace, engine::LogType kind) {
    LogData data;
    data.time = LocalTimeText("%H:%M:%S");
    // The host's log has no assertion kind, so nothing arrives as "Fatal" from it.
    switch (kind) {
    case engine::LogType::Warning:
        data.type = "Warning";
        ++_warningLogCount;
        break;
    case engine::LogType::Info:
        data.type = "Info";
        ++_infoLogCount;
        break;
    case engine::LogType::Error:
        data.type = "Error";
        ++_errorLogCount;
        break;
    }
    data.message = condition;
    data.stackTrace = stackTrace;
    // Needs the type and time set above, and must precede the move that empties `data`.
    data.showName = "[" + data.type + "] [" + data.time + "] " + condition;
    _logInformations.push_back(std::move(data));
    shownDirty = true;
}

void LogCapture::Clear() {
    _logInformations.clear();
    _infoLogCount = _warningLogCount = _errorLogCount = _fatalLogCount = 0;
    // An old index would point past the emptied list.
    _currentLogIndex = -1;
    shownDirty = true;
}

// Info, Warning, Info with warnings filtered out gives {0, 2}. The returned reference is to a
// member that a later rebuild overwrites.
const std::vector<int>& LogCapture::ShownLogIndices() {
    if (!shownDirty) {
        return shownIndices;
    }
    shownIndices.clear();
    for (std::size_t i = 0; i < _logInformations.size(); ++i) {
        const std::string& type = _logInformations[i].type;
        const bool shown = (type == "Info" && _showInfoLog) || (type == "Warning" && _showWarningLog) ||
                           (type == "Error" && _showErrorLog) || (type == "Fatal" && _showFatalLog);
        if (shown) {
            shownIndices.push_back(static_cast<int>(i));
        }
    }
    shownDirty = false;
    return shownIndices;
}

void LogCapture::SetLogFilters(bool info, bool warning, bool error, bool fatal) {
    _showInfoLog = info;
    _showWarningLog = warning;
    _showErrorLog = error;
    _showFatalLog = fatal;
    shownDirty = true;
}

} // namespace game
