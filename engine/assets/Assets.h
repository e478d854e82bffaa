#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// Shipped assets by path ("CSV/balloons", "Config/CommonConfig"), read from the assets folder.
/// A path names a file relative to the folder, with or without its extension.
class Assets {
public:
    /// The assets folder: set explicitly (`--assets`), else `assets/` beside the executable, else the
    /// installed folder (`SetInstalledRoot`).
    static std::filesystem::path Root();
    /// Uses `root` as the assets folder from now on (an empty path restores the default search).
    static void SetRoot(const std::filesystem::path& root);
    /// Where an installed game keeps its assets, relative to the executable's folder (so a moved
    /// install still finds them), e.g. `../share/<name>/assets`; used when none sit beside it.
    /// Describes the install, so `StaticResets` leaves it alone.
    static void SetInstalledRoot(const std::filesystem::path& relativeToExecutable);

    /// The file a resource path names, if it exists.
    static std::optional<std::filesystem::path> Resolve(const std::string& path);
    /// The whole text of a text asset, or none when the path names no file.
    static std::optional<std::string> LoadText(const std::string& path);
    /// A JSON data asset, or none when the path names no file; malformed JSON throws `FormatError`.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
};

} // namespace engine
