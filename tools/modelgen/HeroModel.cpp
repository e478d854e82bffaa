/*
 * Builds the hero from simple shapes and gives it the clips Idle, Run, Attack and Die. The indices
 * returned by AddPart tie geometry, hierarchy and animation together. Head and arms are children
 * of the body and follow it, while the legs hang from part 0 beside it, so a clip that tips or
 * lowers the body has to move the legs itself. The animation curves return offsets that leave out
 * the rest pose, such as the hip height.
 */
#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/Palette.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace modelgen {

using namespace palette;

namespace {

const glm::vec4 Skin = Srgb(0xFFCFA8);
const glm::vec4 Hair = Srgb(0x6B3B1F);
const glm::vec4 Shirt = Srgb(0x1E9BFF);
const glm::vec4 Trousers = Srgb(0x35408C);
const glm::vec4 Shoes = Srgb(0xFF5A36);
const glm::vec4 Scarf = Srgb(0xFF3B6B);
const glm::vec4 Cap = Srgb(0xFF4338);

constexpr float HipHeight = 0.41f;

// The part's origin is the shoulder and the geometry hangs below it, so rotating the part swings
// the whole arm. The shape is centred on x = 0 and serves both sides.
void BuildArm(Model& model, int arm) {
    Mesh& mesh = model.MeshOf(arm, Toon);
    mesh.Append(Capsule(0.058f, 0.22f, Shirt), Trs({0.0f, -0.2f, 0.0f}));
    mesh.Append(Sphere(0.058f, Skin, 10, 6), Trs({0.0f, -0.245f, 0.0f}));
}

void BuildLeg(Model& model, int leg) {
    Mesh& mesh = model.MeshOf(leg, Toon);
    mesh.Append(Capsule(0.072f, 0.36f, Trousers), Trs({0.0f, -0.36f, 0.0f}));
    mesh.Append(Sphere(1.0f, Shoes, 12, 7), Trs({0.0f, -0.365f, 0.035f}, {}, {0.082f, 0.045f, 0.115f}));
}

} // namespace

Model BuildHero() {
    Model model("Hero");
    const int body = model.AddPart("Body", 0, {0.0f, HipHeight, 0.0f});
    {
        // The mesh reference lives only in this block and is not used after the next AddPart call,
        // which may grow the part list.
        Mesh& mesh = model.MeshOf(body, Toon);
        mesh.Append(Capsule(0.155f, 0.36f, Shirt), Trs({0.0f, -0.03f, 0.0f}, {}, {1.0f, 1.0f, 0.85f}));
        mesh.Append(Torus(0.13f, 0.045f, Scarf, 16, 6), Trs({0.0f, 0.31f, 0.0f}));
        mesh.Append(Capsule(0.04f, 0.16f, Scarf, 8), Trs({0.07f, 0.31f, -0.1f}, {-150.0f, 0.0f, 10.0f}));
        mesh.Append(Torus(0.148f, 0.03f, Trousers, 16, 5), Trs({0.0f, 0.02f, 0.0f}, {}, {1.0f, 1.0f, 0.85f}));
        // A short cape, so that the hero stands out from behind and above.
        mesh.Append(Sphere(1.0f, Scarf, 12, 7),
                    Trs({0.0f, 0.13f, -0.14f}, {-10.0f, 0.0f, 0.0f}, {0.15f, 0.2f, 0.03f}));
    }
    const int head = model.AddPart("Head", body, {0.0f, 0.31f, 0.0f});
    {
        Mesh& mesh = model.MeshOf(head, Toon);
        const float radius = 0.17f;
        const glm::vec3 centre(0.0f, 0.09f, 0.0f);
        mesh.Append(Sphere(radius, Skin, 20, 12), Trs(centre));
        // The hair is a cap sitting back on the head, leaving the face open towards +z.
        mesh.Append(Sphere(radius * 1.06f, Hair),
                    Trs(centre + glm::vec3(0.0f, 0.015f, -0.04f), {-12.0f, 0.0f, 0.0f}, {1.0f, 0.88f, 1.0f}));
        // A red cap with its peak to the front: what the camera sees most of the hero from above.
        std::vector<glm::vec2> dome;
        // Seven points, 15 degrees apart, trace a quarter circle from the rim up to the axis. The
        // last x is set to exactly 0 because the cosine of a float half pi is not quite zero,
        // which would leave a tiny hole at the top.
        for (int i = 0; i <= 6; ++i) {
            const float a = std::numbers::pi_v<float> / 2.0f * static_cast<float>(i) / 6.0f;
            dome.emplace_back(i == 6 ? 0.0f : radius * 1.1f * std::cos(a), radius * 1.1f * std::sin(a));
        }
        mesh.Append(Lathe(dome, 16, Cap),
                    Trs(centre + glm::vec3(0.0f, 0.045f, -0.02f), {-20.0f, 0.0f, 0.0f}, {1.0f, 0.85f, 1.0f}));
        mesh.Append(Sphere(1.0f, Cap, 12, 6),
                    Trs(centre + glm::vec3(0.0f, 0.1f, 0.16f), {6.0f, 0.0f, 0.0f}, {0.13f, 0.014f, 0.1f}));
        mesh.Append(Sphere(0.022f, Srgb(0xFFFFFF), 6, 4),
                    Trs(centre + glm::vec3(0.0f, 0.045f + radius * 0.88f, -0.075f)));
        // Mirrors eyes, cheeks and ears by changing the sign of x alone.
        for (const float side : {-1.0f, 1.0f}) {
            mesh.Append(Sphere(0.024f, Ink, 8, 5),
                        Trs(centre + glm::vec3(side * 0.06f, 0.0f, radius * 0.93f), {}, {1.0f, 1.35f, 0.6f}));
            mesh.Append(Sphere(0.022f, Srgb(0xFF9A9A), 6, 4),
                        Trs(centre + glm::vec3(side * 0.1f, -0.05f, radius * 0.84f), {}, {1.2f, 0.7f, 0.5f}));
            mesh.Append(Sphere(0.03f, Skin, 6, 4), Trs(centre + glm::vec3(side * radius, -0.01f, 0.0f)));
        }
    }
    const int armL = model.AddPart("ArmL", body, {-0.2f, 0.27f, 0.0f}, {0.0f, 0.0f, -8.0f});
    const int armR = model.AddPart("ArmR", body, {0.2f, 0.27f, 0.0f}, {0.0f, 0.0f, 8.0f});
    BuildArm(model, armL);
    BuildArm(model, armR);
    const int legL = model.AddPart("LegL", 0, {-0.085f, HipHeight, 0.0f});
    const int legR = model.AddPart("LegR", 0, {0.085f, HipHeight, 0.0f});
    BuildLeg(model, legL);
    BuildLeg(model, legR);

    // Starts at 0 and returns to 0 after each period. A looping clip must hold a whole number of
    // periods to avoid a jump at the seam: Idle lasts 1.6 s and fits the 0.8 s head sway twice.
    const auto wave = [](float t, float period) { return std::sin(Tau * t / period); };

    Clip& idle = model.AddClip("Idle", 1.6f, true);
    model.Animate(idle, body, ChannelPath::Translation, 16,
                  [&](float t) { return glm::vec3(0.0f, 0.008f * wave(t, 1.6f), 0.0f); });
    model.Animate(idle, head, ChannelPath::Rotation, 16,
                  [&](float t) { return glm::vec3(2.0f * wave(t, 1.6f), 0.0f, 3.0f * wave(t, 0.8f)); });
    model.Animate(idle, armL, ChannelPath::Rotation, 16,
                  [&](float t) { return glm::vec3(4.0f * wave(t, 1.6f), 0.0f, -2.0f * wave(t, 1.6f)); });
    model.Animate(idle, armR, ChannelPath::Rotation, 16,
                  [&](float t) { return glm::vec3(-4.0f * wave(t, 1.6f), 0.0f, 2.0f * wave(t, 1.6f)); });

    const float stride = 0.5f;
    Clip& run = model.AddClip("Run", stride, true);
    // Each arm swings against the leg on its own side: at t = 0.125 the left leg is at -40 degrees
    // and the left arm at +50, with the right side reversed.
    model.Animate(run, legL, ChannelPath::Rotation, 12,
                  [&](float t) { return glm::vec3(-40.0f * wave(t, stride), 0, 0); });
    model.Animate(run, legR, ChannelPath::Rotation, 12,
                  [&](float t) { return glm::vec3(40.0f * wave(t, stride), 0, 0); });
    model.Animate(run, armL, ChannelPath::Rotation, 12,
                  [&](float t) { return glm::vec3(50.0f * wave(t, stride), 0, 0); });
    model.Animate(run, armR, ChannelPath::Rotation, 12,
                  [&](float t) { return glm::vec3(-50.0f * wave(t, stride), 0, 0); });
    model.Animate(run, body, ChannelPath::Rotation, 12,
                  [&](float t) { return glm::vec3(10.0f, 6.0f * wave(t, stride), 0.0f); });
    // The absolute value gives two bounces per stride, one for each step. The body is lowest, at
    // -0.01, when the legs pass each other and highest, at 0.02, when they are furthest apart.
    model.Animate(run, body, ChannelPath::Translation, 12,
                  [&](float t) { return glm::vec3(0.0f, 0.03f * std::abs(wave(t, stride)) - 0.01f, 0.0f); });

    // A throw: the right arm winds up over the head and swings forward, the body twists with it.
    Clip& attack = model.AddClip("Attack", 0.4f, false);
    // Angle in degrees over three straight pieces that meet at their ends: 0 to -160 at 0.12 s, on
    // to -60 at 0.24 s, then back to 0 at 0.4 s. At t = 0.18 it is -160 + 100 * 0.5 = -110. The
    // 0.4 in the last piece must match the clip's length, or the arm does not end at rest.
    const auto throwCurve = [](float t) {
        constexpr float windUp = 0.12f;
        constexpr float release = 0.24f;
        if (t < windUp) {
            return -160.0f * t / windUp;
        }
        if (t < release) {
            return -160.0f + 100.0f * (t - windUp) / (release - windUp);
        }
        return -60.0f * (1.0f - (t - release) / (0.4f - release));
    };
    model.Animate(attack, armR, ChannelPath::Rotation, 20,
                  [&](float t) { return glm::vec3(throwCurve(t), 0, 0); });
    model.Animate(attack, armL, ChannelPath::Rotation, 20,
                  [&](float t) { return glm::vec3(-throwCurve(t) * 0.2f, 0, 0); });
    // The period is twice the clip's length, so only half a sine wave plays: the twist peaks at 15
    // degrees at 0.2 s and is back to 0 at the end.
    model.Animate(attack, body, ChannelPath::Rotation, 20,
                  [&](float t) { return glm::vec3(0.0f, 15.0f * std::sin(Tau * t / 0.8f), 0.0f); });

    // Falls over backwards and lies still.
    Clip& die = model.AddClip("Die", 1.0f, false);
    // Eases from 0 to 1 over 0.7 s, with no speed at either end; t = 0.35 gives 0.25 * 2 = 0.5.
    // The clamp holds the final pose for the last 0.3 s.
    const auto fall = [](float t) {
        const float f = std::min(1.0f, t / 0.7f);
        return f * f * (3.0f - 2.0f * f);
    };
    model.Animate(die, body, ChannelPath::Rotation, 20,
                  [&](float t) { return glm::vec3(-85.0f * fall(t), 0, 0); });
    model.Animate(die, body, ChannelPath::Translation, 20,
                  [&](float t) { return glm::vec3(0.0f, -0.27f * fall(t), -0.05f * fall(t)); });
    // The legs do not follow the body, so they get the same 0.27 drop, which takes the hips from
    // 0.41 down to 0.14, and nearly the same tilt. Changing one drop without the other would pull
    // the body and legs apart.
    for (const int leg : {legL, legR}) {
        model.Animate(die, leg, ChannelPath::Rotation, 20,
                      [&](float t) { return glm::vec3(-80.0f * fall(t), 0, 0); });
        model.Animate(die, leg, ChannelPath::Translation, 20,
                      [&](float t) { return glm::vec3(0.0f, -0.27f * fall(t), 0.0f); });
    }
    model.Animate(die, armL, ChannelPath::Rotation, 20,
                  [&](float t) { return glm::vec3(0, 0, -70.0f * fall(t)); });
    model.Animate(die, armR, ChannelPath::Rotation, 20,
                  [&](float t) { return glm::vec3(0, 0, 70.0f * fall(t)); });
    // Adds to the body's tilt, since the head is its child.
    model.Animate(die, head, ChannelPath::Rotation, 20,
                  [&](float t) { return glm::vec3(-10.0f * fall(t), 0, 15.0f * fall(t)); });
    return model;
}

} // namespace modelgen
