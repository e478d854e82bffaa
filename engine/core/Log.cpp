/*
 * Sends log messages to stderr and to subscribers. The three severity methods funnel into Write,
 * which prints under a mutex and then raises the event. Echo flag, level, event and mutex live in
 * one LogState that the static methods share.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    Event<LogType, const std::string&> messageLogged;
    bool echo = true;
    LogType echoLevel = LogType::Info;
    std::mutex mutex;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Error(const std::string& message) {
    Write(LogType::Error, message);
}
void Log::Warning(const std::string& message) {
    Write(LogType::Warning, message);
}
void Log::Info(const std::string& message) {
    Write(LogType::Info, message);
}

void Log::Write(LogType type, const std::string& message) {
    LogState& state = State();
    {
        std::lock_guard lock(state.mutex);
        // Smaller enum values are more severe: with echoLevel Warning (1), Error (0) and Warning
        // print and Info (2) does not.
        if (state.echo && static_cast<int>(type) <= static_cast<int>(state.echoLevel)) {
            std::fprintf(stderr, "[%s] %s\n", TypeName(type), message.c_str());
        }
    }
    // Raised after the lock is released, so a handler that logs again does not deadlock on the
    // mutex.
    state.messageLogged.Invoke(type, message);
}

Event<LogType, const std::string&>& Log::MessageLogged() {
    return State().messageLogged;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}
void Log::SetEchoLevel(LogType level) {
    State().echoLevel = level;
}

const char* Log::TypeName(LogType type) {
    switch (type) {
    case LogType::Error:
        return "error";
    case LogType::Warning:
        return "warning";
    case LogType::Info:
        return "info";
    }
    return "log";
}

} // namespace engine
