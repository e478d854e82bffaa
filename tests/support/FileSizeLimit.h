#pragma once

#include <csignal>
#include <cstdint>

#include <sys/resource.h>

namespace testsupport {

/// While alive (or until `Lift`), writes past `bytes` in any file fail part way, as on a full disk, and
/// for root too; the size signal is ignored meanwhile, so a write reports the error instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(bytes), saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    /// The disk has room again.
    void Lift() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = SIG_DFL;
};

} // namespace testsupport
