/*
 * Gives the generated models one shared set of material names, colours and the full-turn angle in
 * radians. The preview compares mesh materials with these names to choose its shading, so both
 * sides must use the same constants.
 */
#pragma once

#include "tools/modelgen/Shapes.h"

#include <numbers>
#include <string>

// Shared colours and material names of the generated models.
namespace modelgen::palette {

inline const std::string Gloss = "BalloonGloss";
inline const std::string Toon = "HeroToon";
inline const std::string Lit = "Lit";
inline const std::string Unlit = "Unlit";
inline const std::string Transparent = "Transparent";
inline const std::string Ground = "Ground";
// The preview shades this one like Gloss, with a highlight and rim.
inline const std::string Metal = "Coin";

inline const glm::vec4 Ink = Srgb(0x1E1B2E);
inline const glm::vec4 White = Srgb(0xFFFFFF);
inline const glm::vec4 Gold = Srgb(0xFFC21A);
inline const glm::vec4 LeafGreen = Srgb(0x3FBF4A);

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;

} // namespace modelgen::palette
