/*
 * Builds six balloon characters, each as a tree of named parts with meshes and two clips. Every
 * builder places parts under root part 0 or under one another, appends primitives to a mesh chosen
 * by part and material, then describes motion as functions of time in seconds. Walk curves repeat
 * within the clip's length so that the loop has no seam, and Attack curves begin and end at rest.
 * Wave and Pulse supply nearly all that motion. The dog and the unicorn share a four-legged frame
 * and gait, to which their builders add features. Characters face +z.
 */
#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace modelgen {

using namespace palette;

namespace {

// A sine between -1 and 1 whose phase counts in whole cycles, not radians: 0.25 starts at the
// crest and 0.5 is the exact opposite. For a loop without a jump, the clip's length has to be a
// whole multiple of the period, which must not be 0.
float Wave(float t, float period, float phase = 0.0f) {
    return std::sin(Tau * (t / period + phase));
}

// 0 → 1 → 0 over [0, duration], eased: the shape of a lunge or a snap.
float Pulse(float t, float duration) {
    // Squaring the sine makes the slope 0 at both ends, so motion starts and stops softly; the
    // peak of 1 comes at half the duration. The clamp yields 0 before the start and practically 0
    // after the end, so a pulse can be delayed by subtracting from t and several can be added up.
    const float s = std::sin(std::numbers::pi_v<float> * std::clamp(t / duration, 0.0f, 1.0f));
    return s * s;
}

// A shiny white spot where the light catches a balloon: a flat oval lying on the skin at `at`, whose
// outward normal there is `normal`.
void AddShine(Mesh& mesh, const glm::vec3& at, const glm::vec3& normal, float size) {
    // Turns the local z axis onto the normal. The scale below is applied first and makes z the
    // thin axis, so the oval lies flat on the skin with half its thickness sunk in. The normal may
    // have any length except 0.
    const glm::mat4 onSkin = glm::translate(glm::mat4(1.0f), at) *
                             glm::toMat4(glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), glm::normalize(normal)));
    mesh.Append(Sphere(size, White, 8, 4), onSkin * glm::scale(glm::mat4(1.0f), {1.0f, 0.6f, 0.35f}));
}

// A cartoon eye: a white ball, a black pupil looking along `facing`, a glint.
void AddEye(Mesh& lit, const glm::vec3& at, float size, const glm::vec3& facing) {
    const glm::vec3 f = glm::normalize(facing);
    lit.Append(Sphere(size, White, 8, 5), Trs(at));
    // The pupil reaches 0.62 + 0.55 = 1.17 eye radii from the centre, so it bulges past the white
    // instead of vanishing inside it.
    lit.Append(Sphere(size * 0.55f, Ink, 6, 4), Trs(at + f * (size * 0.62f)));
    // The sideways and upward shift uses the part's own axes, not `facing`, so both eyes of a pair
    // catch the light on the same side.
    lit.Append(Sphere(size * 0.18f, White, 4, 3),
               Trs(at + f * (size * 1.05f) + glm::vec3(size * 0.15f, size * 0.2f, 0.0f)));
}

// Four legs on a twisted-balloon animal: hips at `hipY`, `halfWidth` apart sideways, front and back at the z
// values given; the leg nodes hang from the root so the body can bob without lifting the feet.
std::array<int, 4> AddLegs(Model& model, float hipY, float halfWidth, float frontZ, float backZ, float radius,
                           const glm::vec4& color) {
    // The order matters: AnimateTrot pairs legs by index, 0 with 3 and 1 with 2. Each vec2 holds x
    // and z, which is why `at.y` ends up as a z value below.
    const std::array<std::pair<const char*, glm::vec2>, 4> legs = {{
        {"LegFL", {-halfWidth, frontZ}},
        {"LegFR", {halfWidth, frontZ}},
        {"LegBL", {-halfWidth, backZ}},
        {"LegBR", {halfWidth, backZ}},
    }};
    std::array<int, 4> ids{};
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const auto& [name, at] = legs[i];
        ids[i] = model.AddPart(name, 0, {at.x, hipY, at.y});
        const float splay = at.x < 0.0f ? -0.04f : 0.04f;
        // The chain hangs from the hip and leans 4 cm outwards. Its last point stops 0.15 radii
        // above the ground, about 1.4 cm for the dog's radius of 0.095.
        model.MeshOf(ids[i], Gloss)
            .Append(
                TwistChain({{0.0f, 0.0f, 0.0f}, {splay, -hipY + radius * 0.15f, 0.0f}}, radius, color, 6, 6));
    }
    return ids;
}

// Diagonal pairs swing together, like a trot.
void AnimateTrot(Model& model, Clip& clip, const std::array<int, 4>& legs, float swing) {
    // One full swing per clip, so each leg is back where it began when the walk repeats.
    const float period = clip.duration;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const float phase = (i == 0 || i == 3) ? 0.0f : 0.5f;
        // The lambda copies its values, so each leg's curve keeps its own phase after the loop has
        // moved on.
        model.Animate(clip, legs[i], ChannelPath::Rotation, 12,
                      [=](float t) { return glm::vec3(swing * Wave(t, period, phase), 0.0f, 0.0f); });
    }
}

// The frame every twisted-balloon four-legged animal shares: a body tube, a head part whose neck rises
// from the body's front to `neckTop` and bends forward to the nose, eyes, an empty tail part at the back
// and four legs.
struct QuadrupedShape {
    glm::vec4 coat;
    // Tube radius of neck, head and legs; the body is 1.3 times as thick.
    float radius;
    // Height of the body's origin above the ground and also the length the legs hang down, so
    // changing it keeps the feet where they are.
    float hip;
    // z of the body's rear end, negative because the animal faces +z. The tail hangs here.
    float back;
    float front;
    // Measured from the body's front end, where the head part has its origin.
    glm::vec3 neckTop;
    // In the same frame as `neckTop`, not relative to it.
    glm::vec3 nose;
    float eyeSize;
    // Distance of each leg from the middle line, so half the gap between left and right hips.
    float legSpread;
};

// Part indices within the model that AddQuadruped filled, kept so that the builders can attach
// meshes and animate the parts. They mean nothing in another model.
struct Quadruped {
    int body;
    int head;
    int tail;
    std::array<int, 4> legs;
};

// Builds the shared frame. Head and tail are children of the body and follow its motion, while the
// legs hang from the root, so their feet stay down when it bobs. Callers add ears, horns and tails
// afterwards in the frames of the returned parts.
Quadruped AddQuadruped(Model& model, const QuadrupedShape& shape) {
    Quadruped q{};
    q.body = model.AddPart("Body", 0, {0.0f, shape.hip, 0.0f});
    model.MeshOf(q.body, Gloss)
        .Append(TwistChain({{0.0f, 0.0f, shape.back}, {0.0f, 0.02f, shape.front}}, shape.radius * 1.3f,
                           shape.coat));
    AddShine(model.MeshOf(q.body, Unlit), {-0.05f, shape.radius * 1.2f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.035f);
    // The pivot sits where the neck leaves the body, so a nod turns neck and head together about
    // that point.
    q.head = model.AddPart("Head", q.body, {0.0f, 0.02f, shape.front});
    model.MeshOf(q.head, Gloss)
        .Append(TwistChain({{0.0f, 0.0f, 0.0f}, shape.neckTop, shape.nose}, shape.radius, shape.coat));
    for (const float side : {-1.0f, 1.0f}) {
        AddEye(model.MeshOf(q.head, Lit), shape.neckTop + glm::vec3(side * 0.075f, -0.01f, 0.1f),
               shape.eyeSize, {side * 0.5f, 0.2f, 1.0f});
    }
    AddShine(model.MeshOf(q.head, Unlit),
             glm::mix(shape.neckTop, shape.nose, 0.5f) + glm::vec3(0.03f, shape.radius * 0.95f, 0.0f),
             {0.0f, 1.0f, 0.2f}, 0.03f);
    // Gets no mesh here; the dog and the unicorn each append their own tail to it.
    q.tail = model.AddPart("Tail", q.body, {0.0f, 0.02f, shape.back});
    q.legs = AddLegs(model, shape.hip, shape.legSpread, shape.front - 0.03f, shape.back + 0.04f, shape.radius,
                     shape.coat);
    return q;
}

// A trot with the body bobbing on each step and the head nodding.
void AnimateQuadrupedWalk(Model& model, Clip& clip, const Quadruped& q, float swing, float bob) {
    const float period = clip.duration;
    AnimateTrot(model, clip, q.legs, swing);
    // The absolute value turns one sine cycle into two rises, one for each diagonal pair's step.
    // The curve is an offset: it returns 0 at rest although the body sits at hip height.
    model.Animate(clip, q.body, ChannelPath::Translation, 12,
                  [=](float t) { return glm::vec3(0.0f, bob * std::abs(Wave(t, period)), 0.0f); });
    model.Animate(clip, q.head, ChannelPath::Rotation, 12,
                  [=](float t) { return glm::vec3(7.0f * Wave(t, period / 2.0f), 0.0f, 0.0f); });
}

} // namespace

Model BuildBalloonRound() {
    const glm::vec4 red = Srgb(0xFF3D7F);
    Model model("BalloonRound");
    const int body = model.AddPart("Body", 0, {0.0f, 0.72f, 0.0f});
    {
        // A balloon's teardrop: round on top, narrowing to the knot.
        std::vector<glm::vec2> profile;
        constexpr int rows = 22;
        const float radius = 0.42f;
        for (int i = 0; i <= rows; ++i) {
            // Sweeps from the bottom pole to the top one, so the profile runs upwards from the
            // knot.
            const float a =
                -std::numbers::pi_v<float> / 2.0f + std::numbers::pi_v<float> * static_cast<float>(i) / rows;
            const float s = std::sin(a);
            // The poles get radius exactly 0, since the rounded cosine there is not quite 0 and
            // could even be negative. Below the middle the radius shrinks by up to 12 percent; the
            // factor is 1 at s = 0, so the halves meet without a step.
            const float r =
                i == 0 || i == rows ? 0.0f : radius * std::cos(a) * (s < 0.0f ? 1.0f + 0.12f * s : 1.0f);
            // Stretches only the lower half: the bottom lands at -0.42 * 1.18, about -0.496, and
            // the top stays at 0.42.
            profile.emplace_back(r, radius * s * (s < 0.0f ? 1.18f : 1.0f));
        }
        Mesh& gloss = model.MeshOf(body, Gloss);
        gloss.Append(Lathe(profile, 24, red));
        // The cone stands on its base at -0.555 and its tip reaches -0.485, just inside the
        // balloon's bottom at -0.496, so the knot looks joined on.
        gloss.Append(Cone(0.06f, 0.07f, red, 8), Trs({0.0f, -0.555f, 0.0f}));
        gloss.Append(Torus(0.03f, 0.018f, red, 10, 5), Trs({0.0f, -0.55f, 0.0f}));
        Mesh& unlit = model.MeshOf(body, Unlit);
        // The upper half is a sphere around the origin, so the position can serve as the normal
        // too. It must stay about 0.42 from the centre to lie on the skin.
        AddShine(unlit, {0.2f, 0.3f, 0.2f}, {0.2f, 0.3f, 0.2f}, 0.09f);
        AddShine(unlit, {0.29f, 0.19f, 0.23f}, {0.29f, 0.19f, 0.23f}, 0.03f);
        Mesh& lit = model.MeshOf(body, Lit);
        for (const float side : {-1.0f, 1.0f}) {
            AddEye(lit, {side * 0.14f, 0.08f, 0.37f}, 0.08f, {side * 0.25f, 0.0f, 1.0f});
        }
        // A smile: an arc of beads on the skin below the eyes.
        for (int i = -4; i <= 4; ++i) {
            const float a = static_cast<float>(i) * 0.15f;
            const float x = 0.15f * std::sin(a);
            // The middle bead sits at -0.11 and the end ones at about -0.06, which turns the
            // corners of the mouth up.
            const float y = -0.06f - 0.05f * std::cos(a * 2.6f);
            // Finds z on a sphere of radius 0.42. The tapered skin is slightly further in, about
            // 0.399 against 0.405 at the middle bead, a gap the bead's 0.02 radius covers.
            lit.Append(Sphere(0.02f, Ink, 6, 4), Trs({x, y, std::sqrt(0.42f * 0.42f - x * x - y * y)}));
        }
    }
    // The origin is at the upper end, just under the knot, so rotating the part swings the string
    // from there. Its lowest point ends 1 cm above the ground: 0.72 - 0.58 - 0.13.
    const int string = model.AddPart("String", body, {0.0f, -0.58f, 0.0f});
    {
        Mesh& mesh = model.MeshOf(string, Lit);
        const std::vector<glm::vec3> points = {
            {0.0f, 0.0f, 0.0f}, {0.03f, -0.04f, 0.0f}, {-0.02f, -0.09f, -0.01f}, {0.02f, -0.13f, 0.0f}};
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            mesh.Append(Cylinder(0.006f, 1.0f, White, 6), Along(points[i], points[i + 1]));
        }
    }

    Clip& walk = model.AddClip("Walk", 0.8f, true);
    model.Animate(walk, body, ChannelPath::Translation, 16,
                  [](float t) { return glm::vec3(0.0f, 0.05f * Wave(t, 0.8f), 0.0f); });
    model.Animate(walk, body, ChannelPath::Rotation, 16, [](float t) {
        // Both tilts have the 0.8 s period of the clip, since 1.6 / 2 is 0.8 as well. Their phases
        // differ from the bob's, so the balloon wobbles rather than moving along one line.
        return glm::vec3(4.0f * Wave(t, 0.8f, 0.25f), 0.0f, 7.0f * Wave(t, 1.6f / 2.0f, 0.125f));
    });
    model.Animate(walk, string, ChannelPath::Rotation, 16,
                  [](float t) { return glm::vec3(0.0f, 0.0f, -12.0f * Wave(t, 0.8f)); });

    // A head-butt: squash, then stretch forward.
    Clip& attack = model.AddClip("Attack", 0.5f, false);
    model.Animate(attack, body, ChannelPath::Scale, 20, [](float t) {
        // The squash fills the first 0.2 s and the stretch the remaining 0.3 s. At 0.1 s the scale
        // is (1.12, 0.85, 1), at 0.35 s it is (0.94, 1, 1.2). The translation and rotation curves
        // below use the same split and need to change with it.
        const float squash = Pulse(t, 0.2f);
        const float stretch = t > 0.2f ? Pulse(t - 0.2f, 0.3f) : 0.0f;
        return glm::vec3(1.0f + 0.12f * squash - 0.06f * stretch, 1.0f - 0.15f * squash,
                         1.0f + 0.2f * stretch);
    });
    model.Animate(attack, body, ChannelPath::Translation, 20, [](float t) {
        return glm::vec3(0.0f, -0.04f * Pulse(t, 0.2f), t > 0.2f ? 0.22f * Pulse(t - 0.2f, 0.3f) : 0.0f);
    });
    model.Animate(attack, body, ChannelPath::Rotation, 20, [](float t) {
        // Tips back by 6 degrees while squashed, then forward by 18 during the thrust.
        return glm::vec3(t > 0.2f ? 18.0f * Pulse(t - 0.2f, 0.3f) : -6.0f * Pulse(t, 0.2f), 0, 0);
    });
    return model;
}

Model BuildBalloonDog() {
    const glm::vec4 blue = Srgb(0x2E9BFF);
    Model model("BalloonDog");
    const QuadrupedShape shape{.coat = blue,
                               .radius = 0.095f,
                               .hip = 0.38f,
                               .back = -0.28f,
                               .front = 0.24f,
                               .neckTop = {0.0f, 0.3f, 0.06f},
                               .nose = {0.0f, 0.25f, 0.36f},
                               .eyeSize = 0.042f,
                               .legSpread = 0.1f};
    const Quadruped dog = AddQuadruped(model, shape);
    // Long ears folded back along the neck, a black nose knot, a short tail up.
    for (const float side : {-1.0f, 1.0f}) {
        // The right-hand transform acts first: it pitches the upright segment back and slightly
        // down, then the left one spreads it sideways and moves it to the neck's top. A single
        // rotation triple would depend on the order in which Trs applies its angles.
        model.MeshOf(dog.head, Gloss)
            .Append(TwistSegment(0.24f, shape.radius * 0.95f, blue, 8),
                    Trs(shape.neckTop, {0.0f, side * 28.0f, 0.0f}) * Trs({}, {-118.0f, 0.0f, 0.0f}));
    }
    model.MeshOf(dog.head, Lit)
        .Append(Sphere(0.035f, Ink, 8, 5), Trs(shape.nose + glm::vec3(0.0f, 0.0f, 0.01f)));
    model.MeshOf(dog.tail, Gloss)
        .Append(TwistChain({{0.0f, 0.0f, 0.0f}, {0.0f, 0.26f, -0.16f}}, shape.radius * 0.8f, blue, 8));

    Clip& walk = model.AddClip("Walk", 0.6f, true);
    AnimateQuadrupedWalk(model, walk, dog, 28.0f, 0.025f);
    // A roll on the body's rotation channel, which joins the bob AnimateQuadrupedWalk has put on
    // its translation.
    model.Animate(walk, dog.body, ChannelPath::Rotation, 12,
                  [](float t) { return glm::vec3(0.0f, 0.0f, 5.0f * Wave(t, 0.6f)); });
    // A period of half the clip gives two wags per stride.
    model.Animate(walk, dog.tail, ChannelPath::Rotation, 12,
                  [](float t) { return glm::vec3(0.0f, 30.0f * Wave(t, 0.3f), 0.0f); });

    // A lunge and a snap of the head.
    Clip& attack = model.AddClip("Attack", 0.6f, false);
    model.Animate(attack, dog.body, ChannelPath::Rotation, 20,
                  [](float t) { return glm::vec3(12.0f * Pulse(t, 0.6f), 0, 0); });
    model.Animate(attack, dog.body, ChannelPath::Translation, 20,
                  [](float t) { return glm::vec3(0.0f, -0.03f * Pulse(t, 0.6f), 0.12f * Pulse(t, 0.6f)); });
    model.Animate(attack, dog.head, ChannelPath::Rotation, 20, [](float t) {
        return glm::vec3(t < 0.2f ? -20.0f * Pulse(t, 0.4f) : 35.0f * Pulse(t - 0.2f, 0.4f), 0, 0);
    });
    // Four quick wags: 0.6 / 0.15 is a whole number, so the tail also ends the clip at rest.
    model.Animate(attack, dog.tail, ChannelPath::Rotation, 20,
                  [](float t) { return glm::vec3(0.0f, 40.0f * Wave(t, 0.15f), 0.0f); });
    return model;
}

Model BuildBalloonUnicorn() {
    const glm::vec4 coat = Srgb(0xE8B8FF);
    // Used twice, for the beads of the mane and for the strands of the tail, so both show the same
    // colours in the same order.
    const std::array<glm::vec4, 5> rainbow = {Srgb(0xFF4F8B), Srgb(0xFF9F1C), Srgb(0xFFE135), Srgb(0x3DDC84),
                                              Srgb(0x38A3FF)};
    Model model("BalloonUnicorn");
    const QuadrupedShape shape{.coat = coat,
                               .radius = 0.1f,
                               .hip = 0.4f,
                               .back = -0.26f,
                               .front = 0.26f,
                               .neckTop = {0.0f, 0.38f, 0.12f},
                               .nose = {0.0f, 0.28f, 0.42f},
                               .eyeSize = 0.036f,
                               .legSpread = 0.11f};
    const Quadruped unicorn = AddQuadruped(model, shape);
    {
        Mesh& gloss = model.MeshOf(unicorn.head, Gloss);
        gloss.Append(Sphere(0.085f, Srgb(0xFFB6D9), 10, 6),
                     Trs(shape.nose + glm::vec3(0.0f, -0.01f, 0.02f), {}, {1.0f, 0.9f, 0.8f}));
        for (const float side : {-1.0f, 1.0f}) {
            gloss.Append(
                TwistSegment(0.12f, shape.radius * 0.55f, coat, 6, 6),
                Trs(shape.neckTop + glm::vec3(side * 0.05f, 0.04f, -0.02f), {-20.0f, 0.0f, -side * 20.0f}));
        }
        // A golden spiral horn between the ears, leaning forward.
        Mesh& metal = model.MeshOf(unicorn.head, Metal);
        // Shared by the cone and its rings, so that the rings follow when the horn is moved or
        // tilted.
        const glm::mat4 horn = Trs(shape.neckTop + glm::vec3(0.0f, 0.07f, 0.05f), {22.0f, 0.0f, 0.0f});
        metal.Append(Cone(0.065f, 0.34f, Gold, 10), horn);
        for (int i = 0; i < 3; ++i) {
            const float y = 0.05f + 0.07f * static_cast<float>(i);
            // The cone's own radius at height y, which keeps each ring on its surface: about 0.055
            // at y = 0.05 and 0.029 at y = 0.19. The 12 degree tilt makes the separate rings pass
            // for a spiral.
            const float r = 0.065f * (1.0f - y / 0.34f);
            metal.Append(Torus(r, 0.01f, Srgb(0xFFE066), 8, 3),
                         horn * Trs({0.0f, y, 0.0f}, {0.0f, 0.0f, 12.0f}));
        }
        // Rainbow mane: balloon beads down the back of the neck.
        for (int i = 0; i < 5; ++i) {
            // Runs from 0 at the top of the neck to 1 at its base, moving the beads down and back
            // while their radius shrinks from 0.085 to 0.065.
            const float f = static_cast<float>(i) / 4.0f;
            const glm::vec3 at =
                glm::mix(shape.neckTop + glm::vec3(0.0f, 0.09f, -0.05f), glm::vec3(0.0f, 0.1f, -0.11f), f);
            gloss.Append(
                Sphere(0.085f - 0.02f * f, rainbow[static_cast<std::size_t>(i) % rainbow.size()], 6, 4),
                Trs(at, {}, {0.85f, 1.0f, 1.0f}));
        }
    }
    for (std::size_t i = 0; i < rainbow.size(); ++i) {
        // Fans the strands out at -28, -14, 0, 14 and 28 degrees; the 2 is the middle index of
        // five colours.
        const float spread = (static_cast<float>(i) - 2.0f) * 14.0f;
        model.MeshOf(unicorn.tail, Gloss)
            .Append(TwistSegment(0.22f, 0.045f, rainbow[i], 6, 5), Trs({}, {-135.0f, spread, 0.0f}));
    }
    for (const int leg : unicorn.legs) {
        model.MeshOf(leg, Metal)
            .Append(Cylinder(0.07f, 0.05f, Gold, 8), Trs({leg % 2 == 0 ? 0.04f : -0.04f, -shape.hip, 0.0f}));
    }

    Clip& walk = model.AddClip("Walk", 0.7f, true);
    AnimateQuadrupedWalk(model, walk, unicorn, 30.0f, 0.04f);
    model.Animate(walk, unicorn.tail, ChannelPath::Rotation, 14,
                  [](float t) { return glm::vec3(10.0f * Wave(t, 0.35f), 20.0f * Wave(t, 0.7f), 0.0f); });

    // Rears up and jabs with the horn.
    Clip& attack = model.AddClip("Attack", 0.7f, false);
    // Rears back by 25 degrees at 0.2 s, is level again at 0.4 s, then dips forward by 20 at 0.55
    // s. The first pulse ends exactly where the second starts, so there is no jump.
    model.Animate(attack, unicorn.body, ChannelPath::Rotation, 20, [](float t) {
        return glm::vec3(t < 0.4f ? -25.0f * Pulse(t, 0.4f) : 20.0f * Pulse(t - 0.4f, 0.3f), 0, 0);
    });
    // The head's jab runs from 0.3 to 0.7 s, the same window as the body's forward thrust below,
    // and so begins before the rearing has quite ended.
    model.Animate(attack, unicorn.head, ChannelPath::Rotation, 20,
                  [](float t) { return glm::vec3(t > 0.3f ? 15.0f * Pulse(t - 0.3f, 0.4f) : 0.0f, 0, 0); });
    model.Animate(attack, unicorn.body, ChannelPath::Translation, 20, [](float t) {
        return glm::vec3(0.0f, 0.0f, t > 0.3f ? 0.15f * Pulse(t - 0.3f, 0.4f) : 0.0f);
    });
    return model;
}

Model BuildBalloonSquid() {
    const glm::vec4 purple = Srgb(0x9B5CFF);
    const glm::vec4 spots = Srgb(0xD9A8FF);
    Model model("BalloonSquid");
    const int body = model.AddPart("Body", 0, {0.0f, 0.36f, 0.0f});
    {
        Mesh& gloss = model.MeshOf(body, Gloss);
        // The mantle: a round bottom under a tapering hood that ends in a soft point.
        std::vector<glm::vec2> profile;
        const float radius = 0.27f;
        const float waist = 0.14f;
        for (int i = 0; i <= 4; ++i) {
            // A quarter ellipse from the bottom pole at -0.08 up to the widest ring at 0.14, where
            // the hood takes over.
            const float a = -std::numbers::pi_v<float> / 2.0f +
                            std::numbers::pi_v<float> / 2.0f * static_cast<float>(i) / 4.0f;
            profile.emplace_back(i == 0 ? 0.0f : radius * std::cos(a), waist + 0.22f * std::sin(a));
        }
        // Starts at 1 because u = 0 would repeat the widest ring already added above.
        for (int i = 1; i <= 9; ++i) {
            const float u = static_cast<float>(i) / 9.0f;
            // The power term closes the hood while the second factor keeps it fuller on the way
            // up. At u = 1/3 the radius is about 0.22 instead of 0.27, and the tip is at 0.64.
            profile.emplace_back(i == 9 ? 0.0f : radius * std::pow(1.0f - u, 0.75f) * (1.0f + 0.35f * u),
                                 waist + 0.5f * u);
        }
        gloss.Append(Lathe(profile, 14, purple));
        for (const float side : {-1.0f, 1.0f}) {
            gloss.Append(
                Sphere(1.0f, purple, 8, 5),
                Trs({side * 0.15f, 0.5f, -0.04f}, {0.0f, 0.0f, -side * 32.0f}, {0.17f, 0.11f, 0.035f}));
            AddEye(model.MeshOf(body, Lit), {side * 0.11f, 0.14f, 0.22f}, 0.07f, {side * 0.3f, 0.0f, 1.0f});
        }
        for (int i = 0; i < 3; ++i) {
            const float a = -0.7f + 0.7f * static_cast<float>(i);
            const float y = 0.36f + 0.07f * static_cast<float>(i % 2);
            gloss.Append(Sphere(0.03f, spots, 6, 4),
                         Trs({0.19f * std::sin(a), y, 0.19f * std::cos(a)}, {}, {1.0f, 1.0f, 0.5f}));
        }
        AddShine(model.MeshOf(body, Unlit), {0.08f, 0.42f, 0.14f}, {0.3f, 0.6f, 0.6f}, 0.045f);
    }
    // Both clips are made before the tentacles so that one loop can build each tentacle and
    // animate it in both. The two references therefore have to stay valid while more clips and
    // parts are added.
    Clip& walk = model.AddClip("Walk", 0.9f, true);
    Clip& attack = model.AddClip("Attack", 0.6f, false);
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees leaves the gap between two tentacles facing straight
        // ahead, and makes left and right mirror each other.
        const float yaw = 22.5f + 45.0f * static_cast<float>(i);
        const float a = glm::radians(yaw);
        // The part is turned by the same yaw that places it on the ring, so its local +z points
        // outwards and one chain shape fits all eight.
        const int tentacle =
            model.AddPart("Tentacle" + std::to_string(i), body,
                          {0.17f * std::sin(a), 0.0f, 0.17f * std::cos(a)}, {0.0f, yaw, 0.0f});
        const float thickness = 0.05f;
        model.MeshOf(tentacle, Gloss)
            .Append(TwistChain({{0.0f, 0.0f, 0.0f}, {0.0f, -0.25f, 0.14f}, {0.0f, -0.33f, 0.4f}}, thickness,
                               purple, 6, 5));
        // Spreads one whole cycle over the ring, so the motion travels around it and tentacle 7
        // leads smoothly back to tentacle 0.
        const float phase = static_cast<float>(i) / 8.0f;
        model.Animate(walk, tentacle, ChannelPath::Rotation, 12, [=](float t) {
            return glm::vec3(14.0f * Wave(t, 0.9f, phase), 6.0f * Wave(t, 0.45f, phase), 0.0f);
        });
        model.Animate(attack, tentacle, ChannelPath::Rotation, 16, [=](float t) {
            // Tentacles 0, 1, 6 and 7 are the front four, and they lift by 58.5 degrees instead of
            // 45.
            return glm::vec3(-45.0f * Pulse(t, 0.6f) * (i < 2 || i > 5 ? 1.3f : 1.0f), 0.0f, 0.0f);
        });
    }
    model.Animate(walk, body, ChannelPath::Translation, 12,
                  [](float t) { return glm::vec3(0.0f, 0.04f * Wave(t, 0.9f, 0.25f), 0.0f); });
    // Width and depth grow while the height shrinks, which keeps the volume roughly constant. The
    // bob above is a quarter cycle ahead of this pulsing.
    model.Animate(walk, body, ChannelPath::Scale, 12, [](float t) {
        return glm::vec3(1.0f + 0.04f * Wave(t, 0.9f), 1.0f - 0.05f * Wave(t, 0.9f),
                         1.0f + 0.04f * Wave(t, 0.9f));
    });
    model.Animate(attack, body, ChannelPath::Translation, 16,
                  [](float t) { return glm::vec3(0.0f, 0.12f * Pulse(t, 0.6f), 0.15f * Pulse(t, 0.6f)); });
    model.Animate(attack, body, ChannelPath::Rotation, 16,
                  [](float t) { return glm::vec3(20.0f * Pulse(t, 0.6f), 0.0f, 0.0f); });
    return model;
}

Model BuildBalloonPoppy() {
    const glm::vec4 scarlet = Srgb(0xFF2B2B);
    const glm::vec4 stemGreen = Srgb(0x36C24A);
    Model model("BalloonPoppy");
    // The origin is on the ground and the flower and leaves are its children, so bending or
    // scaling the stem moves the whole plant about its foot.
    const int stem = model.AddPart("Stem", 0, {0.0f, 0.0f, 0.0f});
    model.MeshOf(stem, Gloss)
        .Append(TwistChain({{0.0f, 0.02f, 0.0f}, {0.02f, 0.34f, 0.0f}, {0.0f, 0.66f, 0.02f}}, 0.05f,
                           stemGreen, 8));
    model.MeshOf(stem, Gloss)
        .Append(Sphere(1.0f, stemGreen, 10, 5), Trs({0.0f, 0.05f, 0.0f}, {}, {0.16f, 0.05f, 0.16f}));

    // The flower is modelled facing its own +y; the 35 degree pitch tips that face forwards.
    const int flower = model.AddPart("Flower", stem, {0.0f, 0.7f, 0.02f}, {35.0f, 0.0f, 0.0f});
    {
        Mesh& gloss = model.MeshOf(flower, Gloss);
        for (int i = 0; i < 5; ++i) {
            const float yaw = 72.0f * static_cast<float>(i);
            // The right-hand transform shapes one petal, pushes it out and raises its outer edge
            // by 12 degrees; the left one then turns it around the centre. Swapping them would
            // tilt every petal the same way.
            gloss.Append(Sphere(1.0f, scarlet, 12, 8),
                         Trs({}, {0.0f, yaw, 0.0f}) *
                             Trs({0.0f, 0.02f, 0.25f}, {-12.0f, 0.0f, 0.0f}, {0.21f, 0.09f, 0.22f}));
        }
        gloss.Append(Sphere(0.12f, Srgb(0x2A1630), 12, 7), Trs({0.0f, 0.06f, 0.0f}, {}, {1.0f, 0.6f, 1.0f}));
        for (int i = 0; i < 10; ++i) {
            const float a = Tau * static_cast<float>(i) / 10.0f;
            gloss.Append(Sphere(0.026f, Srgb(0x15101C), 4, 3),
                         Trs({0.13f * std::sin(a), 0.08f, 0.13f * std::cos(a)}));
        }
        Mesh& lit = model.MeshOf(flower, Lit);
        for (const float side : {-1.0f, 1.0f}) {
            // The eyes look along the flower's +y, so each pupil sits above its white rather than
            // in front of it.
            lit.Append(Sphere(0.036f, White, 8, 6), Trs({side * 0.05f, 0.135f, 0.04f}));
            lit.Append(Sphere(0.02f, Ink, 6, 4), Trs({side * 0.05f, 0.16f, 0.055f}));
        }
        AddShine(model.MeshOf(flower, Unlit), {0.12f, 0.1f, 0.3f}, {0.2f, 1.0f, 0.5f}, 0.035f);
    }
    const int leafL = model.AddPart("LeafL", stem, {-0.02f, 0.24f, 0.0f}, {20.0f, 0.0f, 62.0f});
    const int leafR = model.AddPart("LeafR", stem, {0.03f, 0.38f, 0.0f}, {20.0f, 0.0f, -58.0f});
    for (const int leaf : {leafL, leafR}) {
        // The segment grows from the part's origin on the stem, so a rotation flaps the leaf about
        // its joint. The scale halves its depth to make it flat.
        model.MeshOf(leaf, Gloss)
            .Append(TwistSegment(0.3f, 0.065f, stemGreen, 8), Trs({}, {}, {1.0f, 1.0f, 0.5f}));
    }

    Clip& walk = model.AddClip("Walk", 0.8f, true);
    model.Animate(walk, stem, ChannelPath::Rotation, 16,
                  [](float t) { return glm::vec3(4.0f * Wave(t, 0.4f), 0.0f, 9.0f * Wave(t, 0.8f)); });
    // Only ever shortens the stem, by up to 6 percent and twice per cycle, like a step on each
    // side of the sway.
    model.Animate(walk, stem, ChannelPath::Scale, 16,
                  [](float t) { return glm::vec3(1.0f, 1.0f - 0.06f * std::abs(Wave(t, 0.8f)), 1.0f); });
    // Rolls against the stem's sway, 6 degrees against 9, which keeps the face more level than the
    // stem.
    model.Animate(walk, flower, ChannelPath::Rotation, 16,
                  [](float t) { return glm::vec3(0.0f, 10.0f * Wave(t, 0.8f), -6.0f * Wave(t, 0.8f)); });
    model.Animate(walk, leafL, ChannelPath::Rotation, 16,
                  [](float t) { return glm::vec3(0.0f, 0.0f, 14.0f * Wave(t, 0.4f)); });
    model.Animate(walk, leafR, ChannelPath::Rotation, 16,
                  [](float t) { return glm::vec3(0.0f, 0.0f, -14.0f * Wave(t, 0.4f)); });

    // Leans in and snaps its petals shut and open like a mouth.
    Clip& attack = model.AddClip("Attack", 0.6f, false);
    model.Animate(attack, stem, ChannelPath::Rotation, 20,
                  [](float t) { return glm::vec3(28.0f * Pulse(t, 0.6f), 0, 0); });
    model.Animate(attack, flower, ChannelPath::Scale, 20, [](float t) {
        // Two pulses back to back give two bites, at 0.15 and 0.45 s, where the scale is (0.75,
        // 1.3, 0.75). The petals are open again at 0.3 s, when the stem leans furthest.
        const float s = Pulse(t, 0.3f) + (t > 0.3f ? Pulse(t - 0.3f, 0.3f) : 0.0f);
        return glm::vec3(1.0f - 0.25f * s, 1.0f + 0.3f * s, 1.0f - 0.25f * s);
    });
    model.Animate(attack, leafL, ChannelPath::Rotation, 20,
                  [](float t) { return glm::vec3(0, 0, 25.0f * Pulse(t, 0.6f)); });
    model.Animate(attack, leafR, ChannelPath::Rotation, 20,
                  [](float t) { return glm::vec3(0, 0, -25.0f * Pulse(t, 0.6f)); });
    return model;
}

Model BuildBalloonCrab() {
    const glm::vec4 orange = Srgb(0xFF7A1A);
    const glm::vec4 belly = Srgb(0xFFC38A);
    Model model("BalloonCrab");
    const int body = model.AddPart("Body", 0, {0.0f, 0.24f, 0.0f});
    {
        Mesh& gloss = model.MeshOf(body, Gloss);
        gloss.Append(Sphere(1.0f, orange, 14, 8), Trs({}, {}, {0.3f, 0.17f, 0.23f}));
        gloss.Append(Sphere(1.0f, belly, 10, 5), Trs({0.0f, -0.06f, 0.02f}, {}, {0.24f, 0.1f, 0.19f}));
        for (const float side : {-1.0f, 1.0f}) {
            gloss.Append(TwistSegment(0.16f, 0.025f, orange, 5, 5),
                         Trs({side * 0.07f, 0.12f, 0.12f}, {10.0f, 0.0f, -side * 12.0f}));
            // Placed by hand at the stalk's tip: 0.16 along the tilted stalk leads to about (0.10,
            // 0.27, 0.15). Moving or tilting the stalk means moving the eye as well.
            AddEye(model.MeshOf(body, Lit), {side * 0.1f, 0.3f, 0.15f}, 0.048f, {side * 0.2f, 0.3f, 1.0f});
        }
        AddShine(model.MeshOf(body, Unlit), {0.1f, 0.15f, 0.08f}, {0.3f, 1.0f, 0.4f}, 0.05f);
    }
    // Made before the limbs, since the loop below animates each claw and leg as it is built.
    Clip& walk = model.AddClip("Walk", 0.5f, true);
    Clip& attack = model.AddClip("Attack", 0.6f, false);
    // Multiplying x offsets and the yaw and roll angles by `side` mirrors one description onto
    // both halves. Pitch is the same on both sides and takes no sign.
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        const int claw = model.AddPart(left ? "ClawL" : "ClawR", body, {side * 0.22f, 0.02f, 0.12f},
                                       {0.0f, side * 15.0f, 0.0f});
        Mesh& gloss = model.MeshOf(claw, Gloss);
        gloss.Append(TwistChain({{0.0f, 0.0f, 0.0f}, {side * 0.1f, 0.06f, 0.1f}, {side * 0.1f, 0.1f, 0.24f}},
                                0.05f, orange, 8, 6));
        // The fixed lower jaw; the upper jaw is its own part so it can snap.
        const glm::vec3 hand(side * 0.1f, 0.1f, 0.3f);
        gloss.Append(Sphere(1.0f, orange, 8, 6), Trs(hand, {}, {0.125f, 0.1f, 0.125f}));
        gloss.Append(Sphere(1.0f, orange, 8, 5), Trs(hand + glm::vec3(0.0f, -0.025f, 0.13f),
                                                     {10.0f, 0.0f, 0.0f}, {0.06f, 0.042f, 0.12f}));
        // The hinge lies at the upper front of the hand and the jaw's mesh reaches forwards from
        // it, so a negative pitch opens the claw. As a child of the claw, it follows the arm.
        const int pincer =
            model.AddPart(left ? "PincerL" : "PincerR", claw, hand + glm::vec3(0.0f, 0.05f, 0.05f));
        model.MeshOf(pincer, Gloss)
            .Append(Sphere(1.0f, orange, 8, 5),
                    Trs({0.0f, 0.02f, 0.08f}, {-15.0f, 0.0f, 0.0f}, {0.06f, 0.042f, 0.13f}));

        model.Animate(walk, claw, ChannelPath::Rotation, 10,
                      [=](float t) { return glm::vec3(-8.0f * Wave(t, 0.5f), 0.0f, 0.0f); });
        model.Animate(attack, claw, ChannelPath::Rotation, 20, [=](float t) {
            // The yaw is opposite in sign to the claw's outward rest angle, so both claws swing in
            // towards the middle as they rise.
            return glm::vec3(-35.0f * Pulse(t, 0.6f), -side * 20.0f * Pulse(t, 0.6f), 0.0f);
        });
        model.Animate(attack, pincer, ChannelPath::Rotation, 24, [=](float t) {
            // The absolute value makes four openings in 0.6 s, one every 0.15 s. The pulse makes
            // the middle ones widest, and the angle stays below 30 * 1.4 = 42 degrees.
            return glm::vec3(-30.0f * std::abs(std::sin(Tau * t / 0.3f)) * Pulse(t, 0.6f) * 1.4f, 0.0f, 0.0f);
        });
        for (int i = 0; i < 3; ++i) {
            // Numbers the legs 0 to 2 on the left and 3 to 5 on the right, each side from front to
            // back.
            const int index = (left ? 0 : 3) + i;
            const float z = 0.08f - 0.1f * static_cast<float>(i);
            // The angles 10, -5 and -20 fan the legs out, the front one forwards and the rear one
            // backwards.
            const int leg = model.AddPart("Leg" + std::to_string(index), body, {side * 0.22f, -0.04f, z},
                                          {0.0f, -side * (10.0f - 15.0f * static_cast<float>(i)), 0.0f});
            // The knee rises before the foot drops; the foot ends at 0.24 - 0.04 - 0.2 = 0, on the
            // ground.
            model.MeshOf(leg, Gloss)
                .Append(
                    TwistChain({{0.0f, 0.0f, 0.0f}, {side * 0.14f, 0.05f, 0.0f}, {side * 0.22f, -0.2f, 0.0f}},
                               0.034f, orange, 5, 4));
            // Gives two sets of three: the left outer legs move with the right middle one, and
            // half a cycle later the other three follow. One set is thus down while the other
            // lifts.
            const float phase = (i % 2 == 0) == left ? 0.0f : 0.5f;
            model.Animate(walk, leg, ChannelPath::Rotation, 10, [=](float t) {
                // The lift uses only the positive half of the wave, so a foot never dips below its
                // rest height, and `side` makes the roll raise the foot on both sides.
                return glm::vec3(0.0f, 12.0f * Wave(t, 0.5f, phase),
                                 side * 10.0f * std::max(0.0f, Wave(t, 0.5f, phase)));
            });
        }
    }
    model.Animate(walk, body, ChannelPath::Translation, 10, [](float t) {
        // A sideways shuffle once per clip, with two small hops in the same time.
        return glm::vec3(0.035f * Wave(t, 1.0f / 2.0f), 0.015f * std::abs(Wave(t, 0.5f)), 0.0f);
    });
    model.Animate(walk, body, ChannelPath::Rotation, 10,
                  [](float t) { return glm::vec3(0.0f, 0.0f, 5.0f * Wave(t, 0.5f)); });
    model.Animate(attack, body, ChannelPath::Translation, 20,
                  [](float t) { return glm::vec3(0.0f, 0.03f * Pulse(t, 0.6f), 0.08f * Pulse(t, 0.6f)); });
    return model;
}

} // namespace modelgen
