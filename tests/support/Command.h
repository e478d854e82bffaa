#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

/// What a shell command printed (stdout, and stderr when redirected into it) and how it ended.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

/// Runs `command` through the shell and collects its standard output.
CommandResult RunShell(const std::string& command);

/// Runs a shell command; fails the current test when it exits with an error.
bool RunCommand(const std::string& command);

/// Runs the built `pop-tool` with `arguments`, collecting stdout and stderr together.
CommandResult RunPopTool(const std::string& arguments);

/// Lower-case hex digits of some bytes, as the `openssl` command takes keys.
template <typename Bytes> std::string Hex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const auto byte : bytes) {
        const auto b = static_cast<std::uint8_t>(byte);
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    return hex;
}

} // namespace testsupport
