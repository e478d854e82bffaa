#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    ~LogState();
    Event<LogType, const std::string&> messageLogged;
    bool echo = true;
    LogType echoLevel = LogType::Info;
    std::mutex mutex;
    // The last message echoed and how often it came in a row.
    LogType lastType = LogType::Info;
    std::string lastMessage;
    long long repeats = 0;
};

bool IsPowerOfTen(long long n) {
    while (n >= 10 && n % 10 == 0) {
        n /= 10;
    }
    return n == 1;
}

// Where a run of one message ended without a tenfold count, its whole count.
void EchoRunEnd(const LogState& state) {
    if (state.repeats > 1 && !IsPowerOfTen(state.repeats)) {
        std::fprintf(stderr, "[%s] (the last message came %lld times in a row)\n",
                     Log::TypeName(state.lastType), state.repeats);
    }
}

LogState::~LogState() {
    EchoRunEnd(*this);
}

// The same message again and again (a broken asset read by every copy of a component, say) says nothing
// new after the first: it is echoed once, then with its count at 10, 100, 1000..., and the whole count
// when another message ends the run.
void Echo(LogState& state, LogType type, const std::string& message) {
    if (state.repeats > 0 && type == state.lastType && message == state.lastMessage) {
        if (IsPowerOfTen(++state.repeats)) {
            std::fprintf(stderr, "[%s] %s (%lld times so far)\n", Log::TypeName(type), message.c_str(),
                         state.repeats);
        }
        return;
    }
    EchoRunEnd(state);
    std::fprintf(stderr, "[%s] %s\n", Log::TypeName(type), message.c_str());
    state.lastType = type;
    state.lastMessage = message;
    state.repeats = 1;
}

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
        if (state.echo && static_cast<int>(type) <= static_cast<int>(state.echoLevel)) {
            Echo(state, type, message);
        }
    }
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
