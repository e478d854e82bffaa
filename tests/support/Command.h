#pragma once

#include <string>

namespace testsupport {

/// What a shell command printed (stdout, and stderr when redirected into it) and how it ended.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

/// Runs `command` through the shell and collects its standard output.
CommandResult RunShell(const std::string& command);

/// Runs the built `pop-tool` with `arguments`, collecting stdout and stderr together.
CommandResult RunPopTool(const std::string& arguments);

} // namespace testsupport
