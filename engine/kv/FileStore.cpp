/*
 * Reads, replaces and deletes whole player data files. Every operation first passes its name
 * through `Resolve`, which rejects paths leading out of the data folder and, through
 * `DataDirectory::Path`, creates that folder, so even a read or `Exists` can throw.
 */
#include "engine/kv/FileStore.h"

#include "engine/core/Errors.h"
#include "engine/kv/DataDirectory.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// `write` may take only part of the bytes or be interrupted by a signal, so the loop goes on from
// what was written until nothing is left.
void WriteAll(int fd, const std::string& bytes, const fs::path& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError("Cannot write " + path.string() + ": " + ErrnoText());
        }
        written += static_cast<std::size_t>(n);
    }
}

// A rename is recorded in the directory, so the directory needs its own sync to make it last.
// Failure here is not reported: the new file is already in place.
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

fs::path FileStore::Resolve(const std::string& relativePath) {
    // Normalised before the check, so inner dots count: "a/../b" becomes "b" and passes,
    // "a/../../b" becomes "../b" and is refused. The empty test comes first because an empty path
    // has no first element to look at.
    const fs::path relative = fs::path(relativePath).lexically_normal();
    if (relativePath.empty() || relative.is_absolute() || *relative.begin() == "..") {
        throw ArgumentError("A player data file must be a path inside the data folder: " + relativePath,
                            "relativePath");
    }
    return DataDirectory::Path() / relative;
}

void FileStore::Write(const std::string& relativePath, const std::string& bytes) {
    const fs::path path = Resolve(relativePath);
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) {
        throw IoError("Cannot create " + path.parent_path().string() + ": " + error.message());
    }
    // Kept in the target's folder, as `rename` replaces a file in one step only within a file
    // system.
    fs::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw IoError("Cannot create " + temporary.string() + ": " + ErrnoText());
    }
    try {
        WriteAll(fd, bytes, temporary);
        // The bytes must be on disk before the rename, or a crash could leave the new name on
        // incomplete content.
        if (::fsync(fd) != 0) {
            throw IoError("Cannot sync " + temporary.string() + ": " + ErrnoText());
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Taken before `unlink`, which may overwrite `errno`.
        const std::string message = ErrnoText();
        ::unlink(temporary.c_str());
        throw IoError("Cannot replace " + path.string() + ": " + message);
    }
    SyncDirectory(path.parent_path());
}

std::optional<std::string> FileStore::Read(const std::string& relativePath) {
    const fs::path path = Resolve(relativePath);
    std::error_code error;
    // A folder, or a path whose status cannot be read, also counts as no file.
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IoError("Cannot read " + path.string());
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void FileStore::Delete(const std::string& relativePath) {
    const fs::path path = Resolve(relativePath);
    std::error_code error;
    // Removing an absent file sets no error.
    fs::remove(path, error);
    if (error) {
        throw IoError("Cannot delete " + path.string() + ": " + error.message());
    }
}

bool FileStore::Exists(const std::string& relativePath) {
    std::error_code error;
    return fs::is_regular_file(Resolve(relativePath), error);
}

} // namespace engine
