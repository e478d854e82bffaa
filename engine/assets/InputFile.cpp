#include "engine/assets/InputFile.h"

#include "engine/core/Errors.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

/// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd); }

    const int fd;
};

} // namespace

std::string InputFile::Read(const std::filesystem::path& path, std::uintmax_t limit) {
    const std::string name = path.string();
    // Non-blocking, so opening a FIFO with no writer returns at once; the type check below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw IoError("Cannot read " + name + ": " + std::strerror(errno));
    }
    const Descriptor file(fd);
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        throw IoError("Cannot read " + name + ": " + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw IoError("Cannot read " + name + ": not a regular file");
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > limit) {
        throw IoError("Cannot read " + name + ": too large (" + std::to_string(size) + " bytes, at most " +
                      std::to_string(limit) + ")");
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t filled = 0;
    // One byte past the size, so a file that grew since `fstat` is noticed rather than cut.
    char extra = 0;
    for (;;) {
        char* const into = filled < bytes.size() ? bytes.data() + filled : &extra;
        const std::size_t room = filled < bytes.size() ? bytes.size() - filled : 1;
        const ssize_t n = ::read(file.fd, into, room);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError("Cannot read " + name + ": " + std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        if (into == &extra) {
            throw IoError("Cannot read " + name + ": it changed while being read");
        }
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace engine
