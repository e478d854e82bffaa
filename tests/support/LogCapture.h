/*
 * Records log messages for as long as the object lives. The constructor silences the echo and
 * subscribes to the log event, and the destructor undoes both; in between, tests query the
 * collected entries.
 */
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

/// Collects every log message while alive and keeps them off stderr.
class LogCapture {
public:
    struct Entry {
        engine::LogType type;
        std::string message;
    };

    LogCapture() {
        engine::Log::SetEcho(false);
        // The handler holds this object's address, which is why the destructor must remove it by
        // token and why copying is disabled.
        token = engine::Log::MessageLogged().Add([this](engine::LogType type, const std::string& message) {
            entries.push_back({type, message});
        });
    }
    ~LogCapture() {
        engine::Log::MessageLogged().Remove(token);
        engine::Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }

    /// Messages of one type, in order.
    std::vector<std::string> Messages(engine::LogType type) const {
        // Returns copies, so the result stays unchanged when more messages arrive.
        std::vector<std::string> result;
        for (const Entry& entry : entries) {
            if (entry.type == type) {
                result.push_back(entry.message);
            }
        }
        return result;
    }

    /// Whether some message contains `text`.
    bool Contains(const std::string& text) const {
        // Matches any type of message and is case-sensitive; with no entries the answer is false.
        return std::any_of(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.message.find(text) != std::string::npos; });
    }

private:
    std::vector<Entry> entries;
    engine::Event<engine::LogType, const std::string&>::Token token = 0;
};

} // namespace testsupport
