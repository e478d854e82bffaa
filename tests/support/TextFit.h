#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace testsupport {

/// What is wrong with how `label` sits in its box as the UI lays it out now (empty when nothing is): a
/// glyph no font has, a text wider or taller than the box, or a word of Latin letters broken across lines.
/// The pictures' checks go through here alone, so a change in what the UI can tell of a label is made here.
std::string TextFault(engine::Text& label);

/// The faults of every label shown under `root` (active, with a text), one line each naming the label.
std::vector<std::string> TextFaults(const engine::SceneObject& root);

} // namespace testsupport
