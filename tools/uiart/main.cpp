// Draws the game's UI art into one atlas: assets/Atlas/UI.png and its sheet UI.json.
// Every shape is a signed distance field filled with one pixel of anti-aliasing, so the art is
// crisp at its native size and slices cleanly. Run: pop-uiart [OUTPUT_DIR]
// With `--icons DIR NAME` it draws the application icon at the hicolor sizes instead.
#include "engine/assets/OutputFile.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <stb_image_write.h>

namespace {

// Writes a square RGBA picture whole or not at all, so a failed run leaves the committed art as it was.
bool WritePng(const std::string& file, int size, const std::vector<std::uint8_t>& pixels) {
    // The whole picture is encoded in memory first, so the target file is touched once the
    // encoding has succeeded. Rows are tightly packed, hence the stride of `size * 4` bytes.
    std::string png;
    const auto append = [](void* into, void* data, int bytes) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data),
                                                static_cast<std::size_t>(bytes));
    };
    if (stbi_write_png_to_func(append, &png, size, size, 4, pixels.data(), size * 4) == 0) {
        return false;
    }
    try {
        engine::OutputFile::Write(file, png);
    } catch (const engine::IoError&) {
        // A write error becomes the same `false` as an encoding error, so callers test one result
        // and print their own message; other exception types pass through.
        return false;
    }
    return true;
}

using glm::vec2;
using glm::vec4;

using Field = std::function<float(vec2)>;

// Palette: candy colours with a dark plum outline.
const vec4 Outline{0.23f, 0.14f, 0.33f, 1.0f};
const vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
const vec4 Cream{1.0f, 0.97f, 0.91f, 1.0f};
const vec4 Green{0.36f, 0.80f, 0.31f, 1.0f};
const vec4 Orange{1.0f, 0.62f, 0.16f, 1.0f};
const vec4 Blue{0.25f, 0.62f, 1.0f, 1.0f};
const vec4 Pink{1.0f, 0.42f, 0.64f, 1.0f};
const vec4 Purple{0.62f, 0.42f, 0.95f, 1.0f};
const vec4 Gray{0.66f, 0.66f, 0.70f, 1.0f};
const vec4 Gold{1.0f, 0.80f, 0.18f, 1.0f};
const vec4 Red{0.95f, 0.30f, 0.32f, 1.0f};
const vec4 Teal{0.18f, 0.78f, 0.74f, 1.0f};

// Scales the colour and keeps its alpha. A factor above 1 saturates channel by channel: `Gold`
// times 1.15 keeps red at 1 while green goes from 0.80 to 0.92, so strong lightening also shifts
// the hue.
vec4 Shade(const vec4& c, float k) {
    return {glm::clamp(vec4(glm::vec3(c) * k, c.a), 0.0f, 1.0f)};
}
// `t` is not clamped here; callers clamp it, since values outside 0 to 1 would extrapolate past
// both colours.
vec4 Mix(const vec4& a, const vec4& b, float t) {
    return a + (b - a) * t;
}

// Signed distance in pixels, negative inside. `half` is the full half size with the corners
// included, so `r` must not exceed its smaller side. At the middle of the right edge `q.x` equals
// `r`, and r + 0 - r gives 0.
float RoundBox(vec2 p, vec2 centre, vec2 half, float r) {
    const vec2 q = glm::abs(p - centre) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Circle(vec2 p, vec2 centre, float r) {
    return glm::length(p - centre) - r;
}
// Takes the smallest squared distance to the edges and flips the sign at every edge crossed, so
// concave outlines work and the points may run either way round. It needs at least one point, and
// neighbouring points must differ, since an edge of zero length would divide by zero.
float Polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i];
        const vec2 w = p - v[i];
        const vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One comparison includes equality and the other does not, so a point level with a corner
        // counts that corner for one of two edges continuing through it, not both, and the sign
        // stays right.
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}
// Alternates outer and inner corners: 5 points give 10 corners, 36 degrees apart. As y runs down,
// the first tip points down when `turn` is 0; a turn of pi points it up.
std::vector<vec2> Star(vec2 c, int points, float outer, float inner, float turn = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = turn + 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / points;
        const float r = i % 2 == 0 ? outer : inner;
        v.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    return v;
}

/// An RGBA picture with y down, composited with "over".
struct Picture {
    int w;
    int h;
    // Stored row by row as `y * w + x`, with colour not multiplied by alpha. `Fill` relies on this
    // when it divides the blended colour by the resulting alpha.
    std::vector<vec4> px;
    Picture(int w, int h) : w(w), h(h), px(static_cast<std::size_t>(w) * h, vec4(0.0f)) {}

    /// Fills where `field` is negative with `color(p)`, anti-aliased over one pixel.
    void Fill(const Field& field, const std::function<vec4(vec2)>& color) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const vec2 p(x + 0.5f, y + 0.5f);
                // The field must be in pixels: a distance of -0.5 gives full coverage, 0 gives
                // half and 0.5 gives none. A field in other units would make the edge blurred or
                // jagged, which is why `Icon` rescales its shapes.
                const float coverage = glm::clamp(0.5f - field(p), 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                vec4 src = color(p);
                src.a *= coverage;
                vec4& dst = px[static_cast<std::size_t>(y) * w + x];
                const float a = src.a + dst.a * (1.0f - src.a);
                // A transparent source colour over an empty pixel gives an alpha of 0, and the
                // division below would then produce NaN.
                if (a > 0.0f) {
                    const glm::vec3 rgb =
                        (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a;
                    dst = vec4(rgb, a);
                }
            }
        }
    }
    void Fill(const Field& field, const vec4& color) {
        Fill(field, [color](vec2) { return color; });
    }
    /// A shape with a dark outline `width` thick around it.
    void Outlined(const Field& field, const vec4& color, float width) {
        // Subtracting `width` grows the shape outwards. The grown shape is filled whole and the
        // body then covers its middle, so the picture needs at least `width` pixels of room around
        // the field, plus half a pixel for the soft edge.
        Fill([&](vec2 p) { return field(p) - width; }, Outline);
        Fill(field, color);
    }
};

/// A vertical gradient from `top` to `bottom` over y0..y1.
std::function<vec4(vec2)> Gradient(const vec4& top, const vec4& bottom, float y0, float y1) {
    // Captures by copy because the returned function outlives the arguments. `y0` and `y1` must
    // differ.
    return [=](vec2 p) { return Mix(top, bottom, glm::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// One sprite of the atlas. A border of four zeros means no slicing, and `main` then leaves the
// border out of the sheet.
struct Entry {
    std::string name;
    Picture picture;
    vec4 border{0.0f}; // left, bottom, right, top
};

// At size 128 the body spans 5 to 123 and its outline reaches 1 to 127, leaving a pixel for the
// soft edge. The lighter face is 3 pixels higher and spans 9 to 113 vertically, so 4 pixels of the
// darker body show above it and 10 below, like a raised lip.
Picture Panel(const vec4& body, int size, float radius) {
    Picture pic(size, size);
    const vec2 c(size * 0.5f);
    const vec2 half(size * 0.5f - 5.0f);
    pic.Outlined([&](vec2 p) { return RoundBox(p, c, half, radius); }, Shade(body, 0.9f), 4.0f);
    pic.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 3), half - vec2(4, 7), radius - 4); },
             Gradient(body, Shade(body, 0.96f), 0, static_cast<float>(size)));
    return pic;
}

// Both states share the outer body, from y 6 to 106, and move the face within it. `lip` plus `top`
// is 12 either way, so the face stays 88 high: it spans 6 to 94 when released and 15 to 103 when
// pressed, 9 pixels lower. Change the two values together to keep that height.
Picture Button(const vec4& body, bool pressed) {
    const int w = 192;
    const int h = 112;
    Picture pic(w, h);
    const float lip = pressed ? 3.0f : 12.0f;
    const vec2 half(w * 0.5f - 6.0f, h * 0.5f - 6.0f);
    const vec2 c(w * 0.5f, h * 0.5f);
    pic.Outlined([&](vec2 p) { return RoundBox(p, c, half, 40.0f); }, Shade(body, 0.68f), 5.0f);
    const float top = pressed ? 9.0f : 0.0f;
    const vec2 faceHalf(half.x, half.y - lip * 0.5f - top * 0.5f);
    const vec2 faceC(c.x, c.y - lip * 0.5f + top * 0.5f);
    pic.Fill([&](vec2 p) { return RoundBox(p, faceC, faceHalf, 38.0f); },
             Gradient(Shade(body, 1.12f), body, faceC.y - faceHalf.y, faceC.y + faceHalf.y));
    // A soft gloss along the top.
    pic.Fill(
        [&](vec2 p) {
            return RoundBox(p, faceC - vec2(0, faceHalf.y * 0.45f), vec2(faceHalf.x - 18, 12), 12.0f);
        },
        vec4(1, 1, 1, 0.35f));
    return pic;
}

// `badge` is the size of the round badge at the left end, 0 for none. With 72 the bar starts at x
// 50.4, while the badge's disc spans 6 to 70 and is drawn later, so it hides the bar's rounded
// left end.
Picture BarFrame(int w, int h, float badge, bool flag) {
    Picture pic(w, h);
    const float r = h * 0.5f - 4.0f;
    const float left = badge > 0.0f ? badge * 0.7f : 4.0f;
    const vec2 c((left + w - 4.0f) * 0.5f, h * 0.5f);
    const vec2 half((w - 4.0f - left) * 0.5f, r);
    pic.Outlined([&](vec2 p) { return RoundBox(p, c, half, r); }, vec4(0.33f, 0.24f, 0.45f, 1.0f), 4.0f);
    pic.Fill([&](vec2 p) { return RoundBox(p, c, half - vec2(6.0f), r - 6.0f); },
             vec4(0.16f, 0.10f, 0.24f, 0.85f));
    if (badge > 0.0f) {
        const vec2 bc(badge * 0.5f + 2.0f, h * 0.5f);
        pic.Outlined([&](vec2 p) { return Circle(p, bc, badge * 0.5f - 4.0f); }, Purple, 4.0f);
        pic.Fill([&](vec2 p) { return Circle(p, bc - vec2(0, 2), badge * 0.5f - 10.0f); },
                 Gradient(Shade(Purple, 1.25f), Purple, 0, static_cast<float>(h)));
    }
    if (flag) {
        // For a width of 256 the pole stands at x 222 and the pennant ends at 248. Both lie within
        // the 44-pixel right border that `MakeArt` gives this sprite, so slicing does not stretch
        // the flag.
        const float x = w - 34.0f;
        const std::vector<vec2> pennant = {{x, 8}, {x + 26, 15}, {x, 22}};
        pic.Fill(
            [&](vec2 p) {
                return std::min(Polygon(p, pennant), RoundBox(p, {x, h * 0.5f}, {2, h * 0.5f - 8}, 1));
            },
            Gold);
    }
    return pic;
}

// The capsule leaves one pixel free on each side, and its corner radius of 15 plus that pixel is
// the border of 16 used in `MakeArt`.
Picture BarFill(const vec4& color) {
    Picture pic(80, 32);
    pic.Fill(
        [](vec2 p) {
            return RoundBox(p, {40, 16}, {39, 15}, 15.0f);
        },
        Gradient(Shade(color, 1.15f), Shade(color, 0.85f), 0, 32));
    pic.Fill([](vec2 p) { return RoundBox(p, {40, 10}, {30, 4}, 4.0f); }, vec4(1, 1, 1, 0.35f));
    return pic;
}

Picture JoystickBase() {
    Picture pic(256, 256);
    const vec2 c(128, 128);
    pic.Fill([&](vec2 p) { return Circle(p, c, 124); }, vec4(0.23f, 0.14f, 0.33f, 0.35f));
    // The maximum of one field and the negative of another cuts the second shape out of the first,
    // here leaving a band between radius 108 and 118. The same pattern makes the coin's rim and
    // the `ring` sprite.
    pic.Fill([&](vec2 p) { return std::max(Circle(p, c, 118), -Circle(p, c, 108)); }, vec4(1, 1, 1, 0.75f));
    // Four arrows, a quarter turn apart. `d` points outwards and `n` across it, so each arrow runs
    // from 80 to 96 pixels off the centre, inside the ring. Subtracting 1.5 from the field rounds
    // the corners and grows the arrow slightly.
    for (int i = 0; i < 4; ++i) {
        const float a = i * 1.5707963f;
        const vec2 d(std::cos(a), std::sin(a));
        const vec2 n(-d.y, d.x);
        const vec2 tip = c + d * 96.0f;
        const std::vector<vec2> arrow = {tip, tip - d * 16.0f + n * 14.0f, tip - d * 16.0f - n * 14.0f};
        pic.Fill([&](vec2 p) { return Polygon(p, arrow) - 1.5f; }, vec4(1, 1, 1, 0.8f));
    }
    return pic;
}

Picture JoystickKnob() {
    Picture pic(128, 128);
    const vec2 c(64, 64);
    pic.Outlined([&](vec2 p) { return Circle(p, c, 56); }, Shade(Blue, 0.75f), 5.0f);
    pic.Fill([&](vec2 p) { return Circle(p, c - vec2(0, 4), 50); },
             Gradient(Shade(Blue, 1.3f), Blue, 14, 110));
    pic.Fill([&](vec2 p) { return Circle(p, c - vec2(14, 22), 14); }, vec4(1, 1, 1, 0.55f));
    return pic;
}

// The face and its details sit 3 pixels above the body's centre. The body spans y 6 to 90 and the
// face 7 to 83, so the darker edge is 1 pixel at the top and 7 at the bottom, which reads as
// thickness.
Picture Coin() {
    Picture pic(96, 96);
    const vec2 c(48, 48);
    pic.Outlined([&](vec2 p) { return Circle(p, c, 42); }, Shade(Gold, 0.72f), 4.0f);
    pic.Fill([&](vec2 p) { return Circle(p, c - vec2(0, 3), 38); },
             Gradient(Shade(Gold, 1.15f), Gold, 10, 86));
    pic.Fill([&](vec2 p) { return std::max(Circle(p, c - vec2(0, 3), 30), -Circle(p, c - vec2(0, 3), 26)); },
             Shade(Gold, 0.8f));
    // The turn of pi makes one tip point up.
    const auto star = Star(c - vec2(0, 3), 5, 18, 8, 3.14159265f);
    pic.Fill([&](vec2 p) { return Polygon(p, star) - 1.0f; }, Shade(Gold, 0.78f));
    pic.Fill([&](vec2 p) { return Circle(p, c - vec2(14, 18), 7); }, vec4(1, 1, 1, 0.6f));
    return pic;
}

/// A skill card icon: a rounded tile in `color` with a white symbol outlined in plum.
Picture SkillIcon(const vec4& color, const Field& symbol) {
    Picture pic(128, 128);
    const vec2 c(64, 64);
    pic.Outlined([&](vec2 p) { return RoundBox(p, c, vec2(58), 26); }, Shade(color, 0.7f), 4.0f);
    pic.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 4), vec2(54, 50), 23); },
             Gradient(Shade(color, 1.2f), color, 10, 110));
    // The symbol is grown by 4 pixels for its outline and then drawn over in white, so a symbol
    // should stay more than 4 pixels inside the tile. Symbol fields use the pixel coordinates of
    // this 128-wide picture, centred on 64, 64.
    pic.Fill([&](vec2 p) { return symbol(p) - 4.0f; }, Outline);
    pic.Fill(symbol, White);
    return pic;
}

// The smallest of several distances is the union of the shapes, so overlapping parts merge without
// an inner seam. The other symbols are assembled in the same way.
float Heart(vec2 p) {
    const std::vector<vec2> tri = {{30, 58}, {98, 58}, {64, 100}};
    return std::min(
        {Circle(p, {47, 52}, 19), Circle(p, {81, 52}, 19), Circle(p, {64, 62}, 16), Polygon(p, tri)});
}

float Sword(vec2 p) {
    const std::vector<vec2> blade = {{64, 20}, {76, 36}, {72, 78}, {56, 78}, {52, 36}};
    return std::min({Polygon(p, blade), RoundBox(p, {64, 82}, {22, 5}, 3), RoundBox(p, {64, 96}, {6, 12}, 3),
                     Circle(p, {64, 110}, 7)});
}

float Clover(vec2 p) {
    float d = RoundBox(p, {70, 96}, {3, 14}, 2);
    for (const vec2 o : {vec2(0, -16), vec2(16, 0), vec2(0, 16), vec2(-16, 0)}) {
        d = std::min(d, Circle(p, vec2(64, 60) + o, 16));
    }
    // The four leaves are 16 in radius and 16 from the centre, so each edge passes exactly through
    // it and the field there is 0. This disc puts the centre clearly inside.
    return std::min(d, Circle(p, {64, 60}, 12));
}

float Bolt(vec2 p) {
    const std::vector<vec2> bolt = {{74, 16}, {40, 68}, {62, 68}, {52, 112}, {90, 54}, {67, 54}};
    return Polygon(p, bolt);
}

float Magnet(vec2 p) {
    // A horseshoe opening upwards (y runs down).
    const float ring = std::max(Circle(p, {64, 66}, 36), -Circle(p, {64, 66}, 14));
    // Negative below y 66, so the maximum with the ring keeps its lower half. The arms are as wide
    // as the ring's band, 28 to 50 and 78 to 100, and reach down to y 68, overlapping the half
    // ring by 2 pixels.
    const float cut = 66.0f - p.y;
    const float arms = std::min(RoundBox(p, {39, 46}, {11, 22}, 2), RoundBox(p, {89, 46}, {11, 22}, 2));
    // `MakeArt` paints these same two boxes red on the finished icon, so a change here must be
    // repeated there.
    const float tips = std::min(RoundBox(p, {39, 30}, {11, 6}, 2), RoundBox(p, {89, 30}, {11, 6}, 2));
    return std::min({std::max(ring, cut), arms, tips});
}

// A line with round ends: the point is projected on the line and `h` is clamped so that the
// nearest spot stays between `a` and `b`. The ends must differ, or the projection divides by zero.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a;
    const vec2 ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float Daggers(vec2 p) {
    float d = 1e9f;
    // Three daggers fanned by 0.62 radians, about 36 degrees. `dir` runs from handle to tip and
    // `n` across the blade. For the middle one the base is at y 104, the tip at 18, the blade's
    // foot at 66, the guard at 71 and the handle between 92 and 76.
    for (int i = -1; i <= 1; ++i) {
        const float a = static_cast<float>(i) * 0.62f;
        const vec2 dir(std::sin(a), -std::cos(a));
        const vec2 n(-dir.y, dir.x);
        const vec2 base = vec2(64, 104) + n * (static_cast<float>(i) * 4.0f);
        const std::vector<vec2> blade = {base + dir * 86.0f, base + dir * 38.0f + n * 10.0f,
                                         base + dir * 38.0f - n * 10.0f};
        d = std::min({d, Polygon(p, blade),
                      Segment(p, base + dir * 33.0f + n * 11.0f, base + dir * 33.0f - n * 11.0f, 3.0f),
                      Segment(p, base + dir * 12.0f, base + dir * 28.0f, 4.0f)});
    }
    return d;
}

float Shuriken(vec2 p) {
    const auto star = Star({64, 64}, 4, 44, 13, 0.4f);
    // The outline pass in `SkillIcon` grows the shape by 4, which also shrinks this hole from
    // radius 7 to 3, so the tile colour still shows in the middle with a dark rim around it.
    return std::max(Polygon(p, star), -Circle(p, {64, 64}, 7));
}

float AirFlow(vec2 p) {
    float d = 1e9f;
    const float ys[3] = {40, 62, 84};
    const float lengths[3] = {34, 44, 28};
    for (int i = 0; i < 3; ++i) {
        d = std::min(d, RoundBox(p, {58 - (44 - lengths[i]) * 0.5f, ys[i]}, {lengths[i], 5}, 5));
        // The curl's centre is 9 above the line and its band runs from radius 4 to 14, so its
        // lowest part covers the line's own thickness, 5 either side, and joins it flush. The last
        // term below keeps just the part right of `curl.x - 2`.
        const vec2 curl(58 + lengths[i] * 0.5f + 6, ys[i] - 9);
        d = std::min(d, std::max(std::max(Circle(p, curl, 14), -Circle(p, curl, 4)), -(p.x - curl.x + 2)));
    }
    return d;
}

std::vector<Entry> MakeArt() {
    std::vector<Entry> art;
    // A panel's corner ends 5 + 36 = 41 pixels from the edge, so a border of 44 holds it whole and
    // only straight parts are stretched.
    art.push_back({"panel", Panel(Cream, 128, 36), vec4(44)});
    art.push_back({"panel_pink", Panel(Pink, 128, 36), vec4(44)});
    art.push_back({"panel_purple", Panel(Purple, 128, 36), vec4(44)});
    const std::pair<const char*, vec4> buttons[] = {
        {"green", Green}, {"orange", Orange}, {"blue", Blue}, {"pink", Pink}, {"gray", Gray}};
    for (const auto& [name, color] : buttons) {
        art.push_back({std::string("button_") + name, Button(color, false), vec4(48, 52, 48, 44)});
        art.push_back(
            {std::string("button_") + name + "_pressed", Button(color, true), vec4(48, 52, 48, 44)});
    }
    art.push_back({"bar_frame", BarFrame(96, 48, 0, false), vec4(24)});
    const std::pair<const char*, vec4> fills[] = {{"white", White}, {"gold", Gold}, {"green", Green},
                                                  {"red", Red},     {"blue", Blue}, {"pink", Pink}};
    for (const auto& [name, color] : fills) {
        art.push_back({std::string("bar_fill_") + name, BarFill(color), vec4(16)});
    }
    // The left border of 80 contains the badge, whose outline ends at x 74, so the badge keeps its
    // shape when the bar is widened.
    art.push_back({"level_bar_frame", BarFrame(256, 72, 72, false), vec4(80, 28, 30, 28)});
    art.push_back({"wave_bar_frame", BarFrame(256, 64, 0, true), vec4(30, 26, 44, 26)});
    art.push_back({"joystick_base", JoystickBase(), vec4(0)});
    art.push_back({"joystick_knob", JoystickKnob(), vec4(0)});
    art.push_back({"coin", Coin(), vec4(0)});
    const std::pair<int, std::pair<vec4, Field>> skills[] = {
        {1001, {Red, Heart}},     {1002, {Orange, Sword}}, {1003, {Green, Clover}},  {1004, {Blue, Bolt}},
        {1005, {Purple, Magnet}}, {1006, {Teal, Daggers}}, {1007, {Pink, Shuriken}}, {1008, {Blue, AirFlow}},
    };
    for (const auto& [id, look] : skills) {
        art.push_back({"skill_" + std::to_string(id), SkillIcon(look.first, look.second), vec4(0)});
    }
    // The magnet's poles in red, as magnets are drawn.
    for (Entry& entry : art) {
        // Painted over the finished icon, since `SkillIcon` draws a symbol in one colour. The name
        // must match the id paired with `Magnet` above.
        if (entry.name == "skill_1005") {
            entry.picture.Fill(
                [](vec2 p) {
                    return std::min(RoundBox(p, {39, 30}, {11, 6}, 2), RoundBox(p, {89, 30}, {11, 6}, 2));
                },
                Red);
        }
    }
    Picture circle(128, 128);
    circle.Fill([](vec2 p) { return Circle(p, {64, 64}, 62); }, White);
    art.push_back({"circle", std::move(circle), vec4(0)});
    Picture ring(128, 128);
    ring.Fill([](vec2 p) { return std::max(Circle(p, {64, 64}, 62), -Circle(p, {64, 64}, 48)); }, White);
    art.push_back({"ring", std::move(ring), vec4(0)});
    Picture white(8, 8);
    // A field of -1 everywhere gives full coverage up to the picture's edge, so all pixels are
    // opaque with no soft rim.
    white.Fill([](vec2) { return -1.0f; }, White);
    art.push_back({"white", std::move(white), vec4(0)});
    return art;
}

// An approximate distance, exact in sign but stretched along the longer axis. For radii 140 and
// 158, an outline of 10 is 10 wide at the sides and about 11.3 at the top and bottom.
float Ellipse(vec2 p, vec2 centre, vec2 radii) {
    return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}
/// The application icon at `size` pixels: a pink balloon, tied and on its string, with a gold
/// burst, on a rounded tile. Drawn on a 512 grid and scaled, so every size is sharp.
Picture Icon(int size) {
    Picture pic(size, size);
    const float k = static_cast<float>(size) / 512.0f;
    // Dividing the point by `k` moves it to the 512 grid, and multiplying the result by `k` turns
    // the distance back into pixels, as `Fill` needs. Without that, at size 16 one pixel would
    // count as 32 and the edges would lose their smoothing.
    const auto scaled = [k](Field field) -> Field { return [field, k](vec2 p) { return field(p / k) * k; }; };
    // In pixels, as the scaled fields are: 10 at size 512 and 1.25 at 64. From 48 down it would
    // drop below 1 and fade, so it is held at one pixel.
    const float outline = std::max(1.0f, 10.0f * k);
    const Field tile = scaled([](vec2 p) { return RoundBox(p, {256, 256}, {230, 230}, 100.0f); });
    pic.Fill([&](vec2 p) { return tile(p) - outline; }, Outline);
    pic.Fill(tile,
             [k](vec2 p) { return Mix(Shade(Teal, 1.15f), Blue, glm::clamp(p.y / k / 512.0f, 0.0f, 1.0f)); });
    // At size 24 the string would be about 0.66 pixels wide, too thin to read. It is drawn before
    // the knot and balloon so that the knot covers its upper end.
    if (size >= 32) {
        pic.Fill(scaled([](vec2 p) {
                     return std::min({Segment(p, {236, 392}, {262, 430}, 7),
                                      Segment(p, {262, 430}, {238, 462}, 7),
                                      Segment(p, {238, 462}, {256, 490}, 7)});
                 }),
                 Outline);
    }
    pic.Outlined(scaled([](vec2 p) {
                     return Polygon(p, {{236, 360}, {266, 400}, {206, 400}});
                 }),
                 Shade(Pink, 0.85f), outline);
    const Field balloon = scaled([](vec2 p) { return Ellipse(p, {236, 226}, {140, 158}); });
    pic.Fill([&](vec2 p) { return balloon(p) - outline; }, Outline);
    pic.Fill(balloon, [k](vec2 p) {
        return Mix(Shade(Pink, 1.1f), Shade(Pink, 0.8f), glm::clamp((p.y / k - 80.0f) / 300.0f, 0.0f, 1.0f));
    });
    pic.Fill(scaled([](vec2 p) { return Ellipse(p, {180, 160}, {34, 52}); }), vec4(1, 1, 1, 0.7f));
    const std::vector<vec2> burst = Star({380, 132}, 8, 76, 42, 0.2f);
    pic.Outlined(scaled([&burst](vec2 p) { return Polygon(p, burst); }), Gold, outline);
    pic.Fill(scaled([](vec2 p) { return Circle(p, {380, 132}, 24); }), Shade(Gold, 1.2f));
    return pic;
}

/// Writes the icon at the hicolor sizes as `<dir>/<N>x<N>/apps/<name>.png`.
int WriteIcons(const std::filesystem::path& dir, const std::string& name) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        // Each size is drawn anew from the shapes rather than resampled from a larger one.
        const Picture pic = Icon(size);
        std::vector<std::uint8_t> pixels(pic.px.size() * 4);
        for (std::size_t i = 0; i < pic.px.size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                pixels[i * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(glm::clamp(pic.px[i][c], 0.0f, 1.0f) * 255.0f));
            }
        }
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder = dir / (edge + "x" + edge) / "apps";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / (name + ".png")).string();
        // Stops at the first failure; sizes already written stay on disk.
        if (!WritePng(file, size, pixels)) {
            std::fprintf(stderr, "Cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("Wrote %s\n", file.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // pop-uiart --icons DIR NAME: the application icon instead of the atlas.
    if (argc == 4 && std::string(argv[1]) == "--icons") {
        return WriteIcons(argv[2], argv[3]);
    }
    const std::filesystem::path out = argc > 1 ? argv[1] : "assets/Atlas";
    std::vector<Entry> art = MakeArt();
    // Shelf packing, tallest first; two pixels of gap keep filtering from bleeding.
    std::vector<std::size_t> order(art.size());
    // Sorting indices instead of entries leaves `art` in its own order, which the sheet keeps.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // A stable sort keeps sprites of equal height in the order of `MakeArt`, so the same art gives
    // the same layout on every run.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return art[a].picture.h > art[b].picture.h; });
    const int size = 1024;
    const int gap = 2;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
    nlohmann::json sheet;
    sheet["sprites"] = nlohmann::json::array();
    std::vector<nlohmann::json> records(art.size());
    int x = gap;
    int y = gap;
    int shelf = 0;
    for (std::size_t i : order) {
        const Picture& pic = art[i].picture;
        // Starts a new shelf when the sprite and its gap would pass the right edge. On the first
        // shelf `joystick_base` is at x 2 and the next sprites at 260, 390, 520, 650 and 780;
        // another 128-wide one at 910 would need 1040, so it goes to x 2 and y 2 + 256 + 2 = 260.
        if (x + pic.w + gap > size) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        // Checked before copying, because the loop below writes straight into `pixels` and a row
        // past the bottom would land outside the buffer.
        if (y + pic.h + gap > size) {
            std::fprintf(stderr, "The UI art does not fit in %dx%d\n", size, size);
            return 1;
        }
        for (int row = 0; row < pic.h; ++row) {
            for (int col = 0; col < pic.w; ++col) {
                const vec4 c = pic.px[static_cast<std::size_t>(row) * pic.w + col];
                std::uint8_t* o = &pixels[(static_cast<std::size_t>(y + row) * size + x + col) * 4];
                for (int k = 0; k < 4; ++k) {
                    o[k] = static_cast<std::uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f));
                }
            }
        }
        nlohmann::json record = {
            {"name", art[i].name}, {"x", x}, {"y", y}, {"width", pic.w}, {"height", pic.h}};
        if (art[i].border != vec4(0.0f)) {
            record["border"] = {art[i].border.x, art[i].border.y, art[i].border.z, art[i].border.w};
        }
        // Stored at the sprite's own index, so the sheet lists sprites in the order of `MakeArt`
        // and not in packing order.
        records[i] = record;
        x += pic.w + gap;
        shelf = std::max(shelf, pic.h);
    }
    for (const auto& record : records) {
        sheet["sprites"].push_back(record);
    }
    std::filesystem::create_directories(out);
    const std::string png = (out / "UI.png").string();
    // Nothing is written until every sprite has been placed, and the sheet follows only once the
    // picture is on disk.
    if (!WritePng(png, size, pixels)) {
        std::fprintf(stderr, "Cannot write %s\n", png.c_str());
        return 1;
    }
    try {
        engine::OutputFile::Write(out / "UI.json", sheet.dump(2) + "\n");
    } catch (const engine::IoError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("Wrote %s and UI.json: %zu sprites\n", png.c_str(), art.size());
    return 0;
}
