#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tool {

/// One program to run as a child process: the program and its arguments, and the file that takes what
/// it prints (standard output and error together).
struct ChildRun {
    std::uint64_t seed = 0;
    std::vector<std::string> command;
    std::filesystem::path log;
};

/// How a child ended: `failure` is empty when it exited with code 0, else says how it ended.
struct ChildEnd {
    std::uint64_t seed = 0;
    std::string failure;
};

/// Runs child processes a few at a time. Every child is waited for; none is dropped.
class ChildRuns {
public:
    /// Called after each child ends and a few times a second in between: children ended so far and time
    /// since the first started.
    using Progress = std::function<void(std::size_t ended, std::chrono::steady_clock::duration elapsed)>;

    /// Runs `runs`, at most `parallel` at once, in their order; returns how each ended, in the same order.
    /// A child that cannot be started ends as failed.
    static std::vector<ChildEnd> Run(const std::vector<ChildRun>& runs, int parallel,
                                     const Progress& progress);
};

} // namespace tool
