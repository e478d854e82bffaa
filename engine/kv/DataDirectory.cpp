/*
 * Works out the player data folder from the run's setting or the environment, and creates it when
 * `Path` is called.
 */
#include "engine/kv/DataDirectory.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/PathSetting.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Built on first use, so it is ready even for calls made during static initialisation.
PathSetting& Setting() {
    static PathSetting setting;
    return setting;
}

} // namespace

fs::path DataDirectory::DefaultPath() {
    const std::string& folder = Application::Info().dataFolderName;
    if (folder.empty()) {
        throw IoError("The application named no data folder: no folder for player data (use --data-dir)");
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative `XDG_DATA_HOME` is passed over in favour of `HOME`, so the result does not hang
    // on the working directory.
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / folder;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        throw IoError("Neither XDG_DATA_HOME nor HOME is set: no folder for player data (use --data-dir)");
    }
    return fs::path(home) / ".local" / "share" / folder;
}

fs::path DataDirectory::Path() {
    fs::path dir = Setting().Get();
    if (dir.empty()) {
        dir = DefaultPath();
    }
    std::error_code error;
    // Runs on each call; a folder that already exists is no error.
    fs::create_directories(dir, error);
    if (error) {
        throw IoError("Cannot create the data folder " + dir.string() + ": " + error.message());
    }
    return dir;
}

void DataDirectory::SetPath(const fs::path& dir) {
    // Made absolute now, so a later change of working directory does not move the data. Empty
    // stays empty, which `Path` reads as unset.
    Setting().Set(dir.empty() ? dir : fs::absolute(dir));
}

} // namespace engine
