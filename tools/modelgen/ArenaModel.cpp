/*
 * Builds the static arena: a 20 by 20 m floor, low border walls with posts, four obstacles and
 * decoration. BuildArena creates the parts and hands meshes, one per part and material, to helpers
 * that append coloured primitives in that part's own frame. Obstacles get a node each, while the
 * bushes, flowers and rocks along the walls share one mesh. Scatter comes from Hash, which keeps
 * no state: the same pair of numbers gives the same place, size or tint whatever was drawn before.
 */
#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

using namespace palette;

namespace {

// Half the side of the square arena, measured to the outer face of the walls, so x and z run from
// -10 to 10. Tile and wall block counts below are written out as ten pieces of 2 m, so a new size
// needs those changed as well.
constexpr float HalfSize = 10.0f;
constexpr float WallThickness = 0.5f;
constexpr float WallHeight = 0.6f;

// A small deterministic hash, so that the decoration scatters the same way every run.
float Hash(int a, int b) {
    // Unsigned arithmetic wraps on overflow, so the mixing is well defined for negative arguments
    // too. Hash(0, 0) stays 0 through every step.
    std::uint32_t h =
        static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ static_cast<std::uint32_t>(b) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Keeps the low 16 bits, giving a value from 0 to 1 with both ends included; code that scales
    // it has to accept exactly 1.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Checkered grass in 2 m tiles with a sandy path along the walls, over one slab for the edges.
void BuildGround(Mesh& mesh) {
    const glm::vec4 light = Srgb(0x8EE063);
    const glm::vec4 dark = Srgb(0x7FD455);
    const glm::vec4 sand = Srgb(0xF4DC9C);
    constexpr int tiles = 10;
    const float inner = HalfSize - WallThickness - 1.0f;
    // The slab's top lies at -0.105 + 0.19 / 2 = -0.01, a centimetre under the tiles, so the two
    // surfaces do not flicker through each other.
    mesh.Append(Box({2.0f * HalfSize, 0.19f, 2.0f * HalfSize}, sand), Trs({0.0f, -0.105f, 0.0f}));
    for (int i = 0; i < tiles; ++i) {
        for (int j = 0; j < tiles; ++j) {
            const float x0 = -HalfSize + 2.0f * static_cast<float>(i);
            const float z0 = -HalfSize + 2.0f * static_cast<float>(j);
            const bool onPath = i == 0 || j == 0 || i == tiles - 1 || j == tiles - 1;
            const glm::vec4 color = onPath ? sand : ((i + j) % 2 == 0 ? light : dark);
            mesh.Append(Plane({2.0f, 2.0f}, color), Trs({x0 + 1.0f, 0.0f, z0 + 1.0f}));
        }
    }
    // A darker rim where the grass meets the path.
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 run along x, 2 and 3 along z. The extra 0.1 is one strip width: strips
        // centred on 8.5 reach 8.55 and so close the corners.
        const glm::vec2 size =
            side < 2 ? glm::vec2(2.0f * inner + 0.1f, 0.1f) : glm::vec2(0.1f, 2.0f * inner + 0.1f);
        const float offset = side % 2 == 0 ? -inner : inner;
        // Lifted 4 mm over the tiles, because two surfaces in the same plane would flicker.
        const glm::vec3 at = side < 2 ? glm::vec3(0.0f, 0.004f, offset) : glm::vec3(offset, 0.004f, 0.0f);
        mesh.Append(Plane(size, Srgb(0x5DB844)), Trs(at));
    }
    // Tufts of grass scattered over the field, low enough never to hide a balloon's feet.
    const glm::vec4 tuft = Srgb(0x55B83F);
    for (int i = 0; i < 50; ++i) {
        // The second argument works as a channel number: 11 and 12 place the tuft, 13 turns it, 0
        // to 2 set the blade heights. Reusing a channel would tie two of these together.
        const glm::vec3 at(-inner + 2.0f * inner * Hash(i, 11), 0.0f, -inner + 2.0f * inner * Hash(i, 12));
        for (int blade = 0; blade < 3; ++blade) {
            const float lean = -25.0f + 25.0f * static_cast<float>(blade);
            const float height = 0.14f + 0.05f * Hash(i, blade);
            mesh.Append(Lathe({{0.035f, 0.0f}, {0.0f, height}}, 4, tuft),
                        Trs(at + glm::vec3(0.04f * static_cast<float>(blade - 1), 0.0f, 0.0f),
                            {0.0f, Hash(i, 13) * 180.0f, lean}));
        }
    }
}

// Candy-striped low walls along the border, with round posts topped by balls.
void BuildWalls(Mesh& mesh) {
    const glm::vec4 pink = Srgb(0xFF8FB8);
    const glm::vec4 cream = Srgb(0xFFF4E2);
    const glm::vec4 cap = Srgb(0x7C5CFF);
    // At 9.75 the outer face of a 0.5 m thick wall is flush with the arena's edge at 10.
    const float centre = HalfSize - WallThickness / 2.0f;
    constexpr int blocks = 10;
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < blocks; ++k) {
            // Block centres run from -9 to 9 in steps of 2, so ten blocks fill a side end to end.
            const float along = -HalfSize + 2.0f * static_cast<float>(k) + 1.0f;
            const glm::vec4 color = k % 2 == 0 ? pink : cream;
            const bool alongX = side < 2;
            const float across = side % 2 == 0 ? -centre : centre;
            const glm::vec3 at = alongX ? glm::vec3(along, WallHeight / 2.0f, across)
                                        : glm::vec3(across, WallHeight / 2.0f, along);
            const glm::vec3 size = alongX ? glm::vec3(2.0f, WallHeight, WallThickness)
                                          : glm::vec3(WallThickness, WallHeight, 2.0f);
            mesh.Append(Box(size, color), Trs(at));
        }
    }
    // A post every 4 m; the two sides along x own the corners.
    const float post = HalfSize - 0.32f;
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i <= 5; ++i) {
            if (side >= 2 && (i == 0 || i == 5)) {
                continue;
            }
            // Steps of 4 give -10, -6, -2, 2, 6 and 10; the clamp pulls the end ones in to 9.68 so
            // that a post of radius 0.32 stays within the arena.
            const float along = std::clamp(-HalfSize + 4.0f * static_cast<float>(i), -post, post);
            const float across = side % 2 == 0 ? -post : post;
            const glm::vec3 at = side < 2 ? glm::vec3(along, 0.0f, across) : glm::vec3(across, 0.0f, along);
            const float height = WallHeight + 0.1f;
            mesh.Append(Lathe({{0.32f, 0.0f}, {0.32f, height}, {0.32f, height}, {0.0f, height}}, 10, cream),
                        Trs(at));
            // Centred at 0.78 with radius 0.2, the ball sinks 0.12 into the post, whose top is at
            // 0.7.
            mesh.Append(Sphere(0.2f, cap, 8, 5), Trs(at + glm::vec3(0.0f, WallHeight + 0.18f, 0.0f)));
        }
    }
}

// Piles one large ball in the middle and three smaller ones around it, all sunk slightly below
// `at`, the point on the ground, so that no gap shows under them. The seed must not be negative,
// because it also indexes the greens.
void AddBush(Mesh& mesh, const glm::vec3& at, float size, int seed) {
    const glm::vec4 greens[] = {Srgb(0x2FAE4E), Srgb(0x3CC45A), Srgb(0x27994A)};
    for (int i = 0; i < 4; ++i) {
        // Balls 1 to 3 start a third of a turn apart and are pushed on by up to a fifth of a turn.
        // Ball 0 sits at distance 0, so its angle has no effect.
        const float a = Tau * (static_cast<float>(i) / 3.0f + Hash(seed, i) * 0.2f);
        const float r = i == 0 ? 0.0f : size * 0.45f;
        const float s = size * (i == 0 ? 0.6f : 0.42f + 0.1f * Hash(seed, i + 10));
        mesh.Append(
            Sphere(s, greens[(seed + i) % 3], 8, 5),
            Trs(at + glm::vec3(r * std::sin(a), s * 0.75f + (i == 0 ? 0.1f * size : 0.0f), r * std::cos(a))));
    }
    // A few berries.
    for (int i = 0; i < 2; ++i) {
        const float a = Tau * Hash(seed, i + 20);
        mesh.Append(Sphere(0.06f, Srgb(0xFF4F6B), 4, 3),
                    Trs(at + glm::vec3(size * 0.55f * std::sin(a), size * 0.7f, size * 0.55f * std::cos(a))));
    }
}

// The five petals sit 0.055 from the stem with radius 0.05, so neighbours overlap and read as one
// bloom around the yellow centre.
void AddFlower(Mesh& mesh, const glm::vec3& at, const glm::vec4& petals) {
    mesh.Append(Lathe({{0.015f, 0.0f}, {0.015f, 0.18f}}, 4, LeafGreen), Trs(at));
    for (int i = 0; i < 5; ++i) {
        const float a = Tau * static_cast<float>(i) / 5.0f;
        mesh.Append(
            Sphere(0.05f, petals, 4, 3),
            Trs(at + glm::vec3(0.055f * std::sin(a), 0.19f, 0.055f * std::cos(a)), {}, {1.0f, 0.5f, 1.0f}));
    }
    mesh.Append(Sphere(0.035f, Srgb(0xFFD23F), 4, 3), Trs(at + glm::vec3(0.0f, 0.2f, 0.0f)));
}

// The flattened ball is centred on `at` itself, which leaves its lower half buried and lets it
// tilt by up to 20 degrees without showing an underside.
void AddRock(Mesh& mesh, const glm::vec3& at, float size, int seed) {
    const glm::vec4 stone = Hash(seed, 1) < 0.5f ? Srgb(0xA7B1C2) : Srgb(0x96A0B3);
    mesh.Append(Sphere(size, stone, 6, 4), Trs(at, {Hash(seed, 2) * 20.0f, Hash(seed, 3) * 180.0f, 0.0f},
                                               {1.0f, 0.6f, 0.8f + 0.3f * Hash(seed, 4)}));
}

} // namespace

Model BuildArena() {
    Model model("Arena");
    BuildGround(model.MeshOf(model.AddPart("Ground", 0, {}), Ground));
    BuildWalls(model.MeshOf(model.AddPart("Walls", 0, {}), Lit));

    // Obstacles: each its own node at its centre on the ground, so that colliders can be placed to match.
    const int obstacles = model.AddPart("Obstacles", 0, {});
    const std::array<glm::vec3, 4> spots = {
        {{-5.0f, 0.0f, 4.5f}, {5.0f, 0.0f, 4.5f}, {-5.0f, 0.0f, -4.5f}, {5.0f, 0.0f, -4.5f}}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const int obstacle = model.AddPart("Obstacle" + std::to_string(i), obstacles, spots[i]);
        Mesh& mesh = model.MeshOf(obstacle, Lit);
        // Spots 0 and 2 both have negative x, so the mushrooms stand on that side of the arena and
        // the stone stacks on the other. Reordering the spots moves the shapes too.
        if (i % 2 == 0) {
            // A mushroom: stout stem, spotted cap (footprint radius 0.8).
            mesh.Append(Lathe({{0.45f, 0.0f}, {0.45f, 0.7f}}, 12, Srgb(0xFFF1D6)));
            mesh.Append(Sphere(0.8f, Srgb(0xFF4B5C), 16, 8),
                        Trs({0.0f, 0.7f, 0.0f}, {}, {1.0f, 0.55f, 1.0f}));
            for (int k = 0; k < 7; ++k) {
                const float a = Tau * static_cast<float>(k) / 7.0f;
                const float r = k == 0 ? 0.0f : 0.5f;
                // Solves the cap's ellipsoid for its height at distance r, where 0.44 is 0.8 *
                // 0.55. The crown spot lands at 1.14, and those at r = 0.5 at about 1.04.
                const glm::vec3 p(r * std::sin(a), 0.7f + 0.44f * std::sqrt(1.0f - (r / 0.8f) * (r / 0.8f)),
                                  r * std::cos(a));
                mesh.Append(Sphere(0.12f, White, 6, 4), Trs(p, {}, {1.0f, 0.4f, 1.0f}));
            }
        } else {
            // A stack of round stones (footprint radius 0.8).
            mesh.Append(Sphere(0.8f, Srgb(0x9AA6B8), 14, 8),
                        Trs({0.0f, 0.35f, 0.0f}, {}, {1.0f, 0.45f, 1.0f}));
            // The stones overlap so that the stack has no gaps: the lowest tops out at 0.71 and
            // this one starts at 0.575, reaching 1.125, while the last starts at 1.02.
            mesh.Append(Sphere(0.55f, Srgb(0xB3BDCC), 12, 7),
                        Trs({0.05f, 0.85f, 0.0f}, {}, {1.0f, 0.5f, 0.9f}));
            mesh.Append(Sphere(0.3f, Srgb(0xC7D0DC), 10, 6),
                        Trs({-0.02f, 1.2f, 0.02f}, {}, {1.0f, 0.6f, 1.0f}));
        }
    }

    // Decoration stays on the path by the walls, clear of play.
    const int decor = model.AddPart("Decor", 0, {});
    Mesh& mesh = model.MeshOf(decor, Lit);
    const float edge = HalfSize - WallThickness - 0.55f;
    const std::array<glm::vec2, 4> corners = {{{-edge, -edge}, {edge, -edge}, {-edge, edge}, {edge, edge}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        AddBush(mesh, {corners[i].x, 0.0f, corners[i].y}, 0.65f, static_cast<int>(i));
    }
    const glm::vec4 flowerColours[] = {Srgb(0xFF6FB5), Srgb(0xFFFFFF), Srgb(0xFFB13B), Srgb(0xB57CFF)};
    // Raised before each use, so the wall items get seeds 101 to 120 and never share one with the
    // corner bushes, which use 0 to 3.
    int seed = 100;
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < 5; ++k) {
            ++seed;
            // Items start at -6.5 and end at 7.1 at the furthest, which keeps them away from the
            // corner bushes at 8.95.
            const float along = -6.5f + 3.2f * static_cast<float>(k) + Hash(seed, 1) * 0.8f;
            const float across = edge - 0.1f - 0.3f * Hash(seed, 2);
            const float sign = side % 2 == 0 ? -1.0f : 1.0f;
            const glm::vec3 at =
                side < 2 ? glm::vec3(along, 0.0f, sign * across) : glm::vec3(sign * across, 0.0f, along);
            if (k == 1 || k == 4) {
                AddRock(mesh, at, 0.18f + 0.1f * Hash(seed, 3), seed);
            } else if (k == 2) {
                AddBush(mesh, at, 0.35f, seed);
            } else {
                for (int f = 0; f < 2; ++f) {
                    // The seed plus f picks neighbouring palette entries, so two flowers of a pair
                    // differ in colour: seed 101 takes entries 1 and 2.
                    AddFlower(mesh,
                              at + glm::vec3(0.25f * static_cast<float>(f) - 0.25f, 0.0f,
                                             0.15f * Hash(seed, f + 5)),
                              flowerColours[(seed + f) % 4]);
                }
            }
        }
    }
    return model;
}

} // namespace modelgen
