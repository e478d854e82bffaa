#pragma once

#include "engine/ui/RawImage.h"

namespace game {

/// Shows a render-texture rig's image in the UI.
class ThreeDImage : public engine::Cloneable<ThreeDImage, engine::RawImage> {};

} // namespace game
