/*
 * Builds four small props as `Model`s: a coin, a dagger, a throwing star and a flat ground marker.
 * Each builder adds one part, fetches that part's mesh for a material and appends shapes placed
 * with `Trs`. The builders share no state, and only the coin gets an animation clip. Where two
 * `Trs` matrices are multiplied, the right-hand one acts on the shape first.
 */
#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/Palette.h"

#include <cmath>
#include <vector>

namespace modelgen {

using namespace palette;

Model BuildCoin() {
    const float radius = 0.175f;
    const glm::vec4 rim = Srgb(0xE89400);
    const glm::vec4 mark = Srgb(0xFFF2A8);
    Model model("Coin");
    // Standing on its rim, facing +z; the disc's own axis is built along Y and turned onto Z.
    const int disc = model.AddPart("Disc", 0, {0.0f, radius, 0.0f});
    Mesh coin;
    coin.Append(Lathe({{0.0f, -0.016f},
                       {0.13f, -0.016f},
                       {0.15f, -0.026f},
                       {radius, -0.014f},
                       {radius, 0.014f},
                       {0.15f, 0.026f},
                       {0.13f, 0.016f},
                       {0.0f, 0.016f}},
                      24, Gold));
    // `Lathe` gives the whole mesh one colour, so the outer band is recoloured by distance from
    // the axis: points at 0.15 and 0.175 pass the test, those at 0.13 stay gold.
    for (std::size_t i = 0; i < coin.positions.size(); ++i) {
        if (std::hypot(coin.positions[i].x, coin.positions[i].z) > 0.135f) {
            coin.colors[i] = rim;
        }
    }
    for (const float side : {-1.0f, 1.0f}) {
        // The star's peak reaches 0.012 + 0.015 = 0.027, past the face at 0.016, while its thin
        // outline stays sunk in the disc.
        coin.Append(Star(5, 0.085f, 0.038f, 0.03f, mark),
                    Trs({0.0f, side * 0.012f, 0.0f}, {side < 0.0f ? 180.0f : 0.0f, 0.0f, 0.0f}));
    }
    model.MeshOf(disc, Metal).Append(coin, Trs({}, {90.0f, 0.0f, 0.0f}));

    Clip& spin = model.AddClip("Spin", 1.2f, true);
    model.Animate(spin, disc, ChannelPath::Rotation, 12,
                  [](float t) { return glm::vec3(0.0f, 360.0f * t / 1.2f, 0.0f); });
    model.Animate(spin, disc, ChannelPath::Translation, 12, [](float t) {
        return glm::vec3(0.0f, 0.03f * (1.0f - std::cos(Tau * t / 1.2f)) * 0.5f, 0.0f);
    });
    return model;
}

Model BuildDagger() {
    Model model("Dagger");
    // Flies along +z, flat side up, centred on the origin.
    const int blade = model.AddPart("Blade", 0, {0.0f, 0.0f, 0.0f});
    model.MeshOf(blade, Metal)
        .Append(Blade(
            {{-0.08f, 0.045f, 0.012f}, {0.05f, 0.05f, 0.014f}, {0.17f, 0.035f, 0.011f}, {0.25f, 0.0f, 0.0f}},
            Srgb(0xE4ECF5)));
    Mesh& lit = model.MeshOf(blade, Lit);
    // The capsule starts at y = 0, so it is first moved down by half its length; the turn about Z
    // then leaves it centred across the blade.
    lit.Append(Capsule(0.022f, 0.17f, Gold, 8),
               Trs({0.0f, 0.0f, -0.085f}, {0.0f, 0.0f, 90.0f}) * Trs({0.0f, -0.085f, 0.0f}));
    lit.Append(Capsule(0.024f, 0.15f, Srgb(0x8A4B2A), 8), Trs({0.0f, 0.0f, -0.085f}, {-90.0f, 0.0f, 0.0f}));
    lit.Append(Sphere(0.032f, Srgb(0xFF3B6B), 8, 5), Trs({0.0f, 0.0f, -0.235f}));
    return model;
}

Model BuildShuriken() {
    Model model("Shuriken");
    const int star = model.AddPart("Star", 0, {0.0f, 0.0f, 0.0f});
    model.MeshOf(star, Metal).Append(Star(4, 0.225f, 0.075f, 0.05f, Srgb(0xA9B8CC)));
    // A dark hub with a bright red centre on both faces, so that the spin shows.
    model.MeshOf(star, Lit).Append(Cylinder(0.055f, 0.05f, Srgb(0x2E3A55), 16), Trs({0.0f, -0.025f, 0.0f}));
    // Taller than the hub by 0.003 on each side, so that their flat faces do not coincide.
    model.MeshOf(star, Lit).Append(Cylinder(0.025f, 0.056f, Srgb(0xFF3B6B), 12), Trs({0.0f, -0.028f, 0.0f}));
    return model;
}

Model BuildAimDot() {
    Model model("AimDot");
    const int ring = model.AddPart("Ring", 0, {0.0f, 0.01f, 0.0f});
    Mesh& mesh = model.MeshOf(ring, Transparent);
    mesh.Append(Annulus(0.24f, 0.3f, Srgb(0xFFFFFF, 1.0f), 48));
    mesh.Append(Annulus(0.0f, 0.09f, Srgb(0xFFFFFF, 1.0f), 32), Trs({0.0f, 0.002f, 0.0f}));
    // Each tick is first pushed out to z = 0.135 to 0.215, in the gap between disc and ring, then
    // turned into place.
    for (int i = 0; i < 4; ++i) {
        mesh.Append(Box({0.03f, 0.004f, 0.08f}, Srgb(0xFFFFFF, 1.0f)),
                    Trs({}, {0.0f, 90.0f * static_cast<float>(i), 0.0f}) * Trs({0.0f, 0.002f, 0.175f}));
    }
    return model;
}

} // namespace modelgen
