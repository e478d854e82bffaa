/*
 * Delegates naming and folder creation to the engine's screenshot folder.
 */
#include "devtools/ScreenshotName.h"

#include "engine/render/ScreenshotFolder.h"

namespace game {

std::filesystem::path ScreenshotName::NewPath() {
    return engine::ScreenshotFolder::NewScreenshotPath();
}

} // namespace game
