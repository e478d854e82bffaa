/*
 * Replaces a file in one step: the bytes go to a temporary file, which gets its permissions, is
 * synced and closed, and is then renamed over the target. That order matters, since the rename is
 * the point where readers start to see the new content.
 */
#include "engine/assets/OutputFile.h"

#include "engine/core/Errors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// `write` may take fewer bytes than asked: if 4 of 10 go out, the next round sends 6 from offset
// 4. An interrupted call is repeated.
void WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category());
        }
        written += static_cast<std::size_t>(n);
    }
}

} // namespace

void OutputFile::Write(const std::filesystem::path& path, std::string_view bytes,
                       std::filesystem::perms permissions) {
    const std::string name = path.string();
    std::error_code error;
    // The overload with an error code does not throw; a missing target simply counts as not
    // existing and gets created.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A rename would replace a FIFO, a device or a link's target folder entry: refuse what is not a file.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw IoError("Cannot write " + name + ": not a regular file");
    }
    // Beside the target, because a rename cannot cross file systems. `mkstemp` fills in the X's in
    // place.
    std::string temporary = name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        throw IoError("Cannot write " + name + ": " + std::strerror(errno));
    }
    try {
        // `mkstemp` creates the file for its owner alone; `fchmod` sets the exact bits, regardless
        // of the umask.
        if (::fchmod(fd, static_cast<mode_t>(permissions)) != 0) {
            throw std::system_error(errno, std::generic_category());
        }
        WriteAll(fd, bytes);
        // Without this, a crash after the rename could leave the new name with incomplete data.
        if (::fsync(fd) != 0) {
            throw std::system_error(errno, std::generic_category());
        }
        const int closed = ::close(fd);
        if (closed != 0) {
            ::unlink(temporary.c_str());
            throw IoError("Cannot write " + name + ": " + std::strerror(errno));
        }
    } catch (const std::system_error& failure) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw IoError("Cannot write " + name + ": " + std::strerror(failure.code().value()));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, as `unlink` may overwrite `errno`.
        const int renameError = errno;
        ::unlink(temporary.c_str());
        throw IoError("Cannot replace " + name + ": " + std::strerror(renameError));
    }
    // The rename itself is on disk only once the folder is synced.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // A folder that cannot be opened is no error here: the new file is already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace engine
