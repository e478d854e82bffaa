#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

/// The clip as an asset by path; the same type as `AudioClip`.
using AudioClipAsset = AudioClip;

} // namespace engine
