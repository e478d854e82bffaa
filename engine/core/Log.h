#pragma once

#include "engine/core/Event.h"

#include <string>

namespace engine {

enum class LogType { Error, Warning, Info };

/// The host's log. Every message is echoed to stderr (unless muted) and reported through `MessageLogged`.
/// A message that comes again and again in a row is echoed once, then with its count at every tenfold.
class Log {
public:
    static void Error(const std::string& message);
    static void Warning(const std::string& message);
    static void Info(const std::string& message);
    static void Write(LogType type, const std::string& message);

    /// Reports every message with its type, on the thread that logged it.
    static Event<LogType, const std::string&>& MessageLogged();

    /// Turns the stderr echo on or off (the event still fires).
    static void SetEcho(bool echo);
    /// Lowest severity that is echoed; Info echoes everything.
    static void SetEchoLevel(LogType level);

    static const char* TypeName(LogType type);
};

} // namespace engine
