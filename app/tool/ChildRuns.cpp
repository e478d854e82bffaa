/*
 * Runs a list of commands as child processes from a single thread, holding the number alive at
 * once under a limit. Run fills free slots through Start, then polls the running children without
 * blocking and turns each wait status into text with HowItEnded. Results are stored by position in
 * the input, so the order in which children finish does not matter.
 */
#include "app/tool/ChildRuns.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it hands the children this process's own
// environment.
extern char** environ;

namespace tool {

namespace {

// An empty result means exit code 0, which ChildEnd reads as success.
std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = strsignal(signal);
        return "killed by signal " + std::to_string(signal) +
               (name != nullptr ? std::string(" (") + name + ")" : "");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        return "exited with code " + std::to_string(WEXITSTATUS(status));
    }
    return {};
}

// Starts the child with its output in its log and no input; the pid, or the reason it did not start.
pid_t Start(const ChildRun& run, std::string& failure) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // File actions run in the order they were added, so the log is already open as standard output
    // here. Both streams then share one file offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : run.command) {
        // The pointers borrow from `run.command`, which has to stay unchanged until the spawn
        // returns. The cast is there because posix_spawn takes non-const strings.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, not in errno. The program is taken as a path; PATH
    // is not searched.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        failure = "could not start " + run.command.front() + ": " + std::strerror(error);
        return -1;
    }
    return pid;
}

} // namespace

std::vector<ChildEnd> ChildRuns::Run(const std::vector<ChildRun>& runs, int parallel,
                                     const Progress& progress) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::vector<ChildEnd> ends(runs.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    std::size_t ended = 0;
    const auto finish = [&](std::size_t index, std::string failure) {
        ends[index] = {runs[index].seed, std::move(failure)};
        ++ended;
        if (progress) {
            progress(ended, Clock::now() - start);
        }
    };
    while (ended < runs.size()) {
        // A limit of 0 or less counts as 1; otherwise nothing would start and the outer loop would
        // never end.
        while (next < runs.size() && static_cast<int>(running.size()) < std::max(parallel, 1)) {
            std::string failure;
            const pid_t pid = Start(runs[next], failure);
            if (pid < 0) {
                // A failed start counts as ended at once and takes no slot, so the next command is
                // tried right away.
                finish(next, failure);
            } else {
                running.emplace(pid, next);
            }
            ++next;
        }
        bool reaped = false;
        for (auto child = running.begin(); child != running.end();) {
            int status = 0;
            // Returns 0 while the child still runs. Asking for one pid at a time leaves other
            // children of this process alone.
            const pid_t done = waitpid(child->first, &status, WNOHANG);
            // An interrupted wait is tried again on the next pass; another error gives the child
            // up as lost, so the loop can still finish.
            if (done == child->first || (done < 0 && errno != EINTR)) {
                const std::size_t index = child->second;
                child = running.erase(child);
                finish(index, done < 0 ? std::string("lost: ") + std::strerror(errno) : HowItEnded(status));
                reaped = true;
            } else {
                ++child;
            }
        }
        // Sleeps only after a pass that reaped nothing, so a freed slot is refilled without delay.
        if (!reaped && ended < runs.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (progress) {
                progress(ended, Clock::now() - start);
            }
        }
    }
    return ends;
}

} // namespace tool
