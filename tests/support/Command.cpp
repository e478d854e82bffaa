/*
 * Runs shell commands for tests, either collecting their output and exit code or failing the test
 * on a non-zero status.
 */
#include "support/Command.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace testsupport {

CommandResult RunShell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "cannot start " + command};
    }
    CommandResult result;
    std::array<char, 4096> buffer;
    std::size_t read = 0;
    // fread gives 0 once the command closes its output, so pclose then has no unread data to wait
    // behind.
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    // A command killed by a signal has no exit code and reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "command failed: " << command;
    return status == 0;
}

CommandResult RunPopTool(const std::string& arguments) {
    return RunShell(std::string(POP_TOOL_PATH) + " " + arguments + " 2>&1");
}

} // namespace testsupport
