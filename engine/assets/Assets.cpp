/*
 * Maps resource paths to files under the assets folder and reads them as text or JSON. `LoadJson`
 * builds on `LoadText`, which builds on `Resolve`, which asks `Root` for the folder on each call,
 * so a changed root applies from the next lookup. The explicit and the installed root are
 * process-wide state.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/InputFile.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Errors.h"
#include "engine/core/PathSetting.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

PathSetting& Setting() {
    static PathSetting setting;
    return setting;
}

// A failed link read gives an empty path, so the default root becomes the relative `assets`,
// looked up from the working directory.
fs::path ExecutableDir() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

struct InstalledRoot {
    std::mutex mutex;
    fs::path relative;
};

InstalledRoot& Installed() {
    static InstalledRoot installed;
    return installed;
}

// Assets beside the executable win (the build tree links them there); an installed game finds them
// under its data folder.
fs::path DefaultRoot() {
    const fs::path exeDir = ExecutableDir();
    fs::path beside = exeDir / "assets";
    fs::path relative;
    {
        // Copied out so that the lock is not held during the folder check below.
        std::lock_guard lock(Installed().mutex);
        relative = Installed().relative;
    }
    std::error_code error;
    if (relative.empty() || fs::is_directory(beside, error)) {
        return beside;
    }
    // For example, `/opt/g/bin` with `../share/g/assets` gives `/opt/g/share/g/assets`.
    return (exeDir / relative).lexically_normal();
}

// Compares whole path parts, so `/g/assets2` is not inside `/g/assets`. A root with a trailing
// slash ends in an empty part, which the second test lets go unmatched.
bool IsInside(const fs::path& file, const fs::path& root) {
    const fs::path normalFile = file.lexically_normal();
    const fs::path normalRoot = root.lexically_normal();
    auto [rootEnd, fileIt] =
        std::mismatch(normalRoot.begin(), normalRoot.end(), normalFile.begin(), normalFile.end());
    return rootEnd == normalRoot.end() || (std::next(rootEnd) == normalRoot.end() && rootEnd->empty());
}

} // namespace

fs::path Assets::Root() {
    fs::path root = Setting().Get();
    return root.empty() ? DefaultRoot() : root;
}

void Assets::SetRoot(const fs::path& root) {
    Setting().Set(root);
}

void Assets::SetInstalledRoot(const fs::path& relativeToExecutable) {
    std::lock_guard lock(Installed().mutex);
    Installed().relative = relativeToExecutable;
}

std::optional<fs::path> Assets::Resolve(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const fs::path root = Root();
    // Joining an absolute path drops the root, and one pointing into the root would pass
    // `IsInside`, hence the separate test for it.
    const fs::path wanted = root / fs::path(path);
    // Resource paths are relative names inside the assets folder; "../" must not leave it.
    if (fs::path(path).is_absolute() || !IsInside(wanted, root)) {
        return std::nullopt;
    }
    std::error_code error;
    if (fs::is_regular_file(wanted, error)) {
        return wanted;
    }
    static constexpr std::array extensions{".csv", ".json", ".txt", ".bytes", ".png", ".wav", ".ogg"};
    for (const char* extension : extensions) {
        fs::path candidate = wanted;
        // Appends instead of replacing, so `level.1` becomes `level.1.csv`; the first extension in
        // the list that exists wins.
        candidate += extension;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Assets::LoadText(const std::string& path) {
    std::optional<fs::path> file = Resolve(path);
    if (!file) {
        return std::nullopt;
    }
    // None means only that nothing was found; a found file that cannot be read throws `IoError`.
    return InputFile::Read(*file);
}

std::optional<nlohmann::json> Assets::LoadJson(const std::string& path) {
    std::optional<std::string> text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    return ParseJsonText(*text, "Asset " + path);
}

} // namespace engine
