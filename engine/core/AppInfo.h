#pragma once

#include <string>

namespace engine {

/// Who the running application is; the app hands it to the host's constructor, which records it with
/// `Application::SetInfo`, and the engine holds no such detail of its own.
struct AppInfo {
    /// Reverse-domain identifier, as app stores know it.
    std::string identifier;
    /// The name players see (window title).
    std::string productName;
    /// The release version.
    std::string version;
    /// Name of the player data folder under the platform's data home.
    std::string dataFolderName;
};

} // namespace engine
