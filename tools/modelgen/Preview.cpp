/*
 * Draws models in software into an in-memory picture and saves the results as PNG contact sheets.
 * A picture starts as a sky gradient, and each draw call poses a model, projects it without
 * perspective and fills its triangles against a depth buffer that all calls on that picture share.
 * Saving averages the samples down and converts linear light to sRGB. The sheet writer uses this
 * for one sheet per model, a same-scale overview and, if there is an arena, a staged scene.
 * Positions and sizes passed in are output pixels; the buffers hold finer samples.
 */
#include "tools/modelgen/Preview.h"

#include "tools/modelgen/Palette.h"

#include "engine/assets/OutputFile.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <stb_image_write.h>

namespace modelgen {

namespace {

// Samples per output pixel along each axis, so 2 means four samples per pixel. The constructor and
// Draw multiply by it and WritePng divides by it again, so the three must agree.
constexpr int Supersample = 2;

float LinearToSrgb(float value) {
    // Highlights can push a channel above 1; clamping here keeps the later conversion to a byte in
    // range.
    value = std::clamp(value, 0.0f, 1.0f);
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

struct Shaded {
    glm::vec3 screen; // x, y in pixels, z towards the camera
    // In world space and not turned with the view, because the light, eye and halfway directions
    // it is compared with are in world space too.
    glm::vec3 normal;
    glm::vec4 color;
};

} // namespace

// The parameters hide the members of the same name and hold unscaled sizes, so the buffers are
// sized through `this->`. Depth starts at the lowest float, so the first surface at any sample
// passes the depth test.
Preview::Preview(int width, int height)
    : width(width * Supersample), height(height * Supersample),
      color(static_cast<std::size_t>(this->width * this->height)),
      depth(static_cast<std::size_t>(this->width * this->height), std::numeric_limits<float>::lowest()) {
    for (int y = 0; y < this->height; ++y) {
        const float f = static_cast<float>(y) / static_cast<float>(this->height);
        const glm::vec3 sky = glm::mix(glm::vec3(0.55f, 0.7f, 0.9f), glm::vec3(0.85f, 0.88f, 0.92f), f);
        std::fill_n(color.begin() + static_cast<std::ptrdiff_t>(y * this->width), this->width, sky);
    }
}

// May be called repeatedly on one picture, and later models are hidden correctly behind earlier
// opaque ones. Pixels are clipped to the whole picture and not to the view's square, so geometry
// larger than `span` runs into neighbouring cells.
void Preview::Draw(const Model& model, const View& view, const Clip* clip, float time,
                   const glm::mat4& placement) {
    // These are rest-pose bounds without `placement`. All frames of a clip thus share one framing,
    // while a caller that places several models in one scene must give `centre` and `span` itself.
    const auto [low, high] = model.Bounds();
    const glm::vec3 centre = view.centre.value_or((low + high) * 0.5f);
    // The diagonal of the bounds fits the rest pose from any angle, and 5% is added as a margin. A
    // cell of 240 with a span of 1.6 gives 480 / 1.6 = 300 samples per unit.
    const float span = view.span > 0.0f ? view.span : glm::length(high - low) * 1.05f;
    const float scale = static_cast<float>(view.size * Supersample) / span;
    // The right-hand factor applies first: yaw about the model's upright axis, then pitch towards
    // the camera.
    const glm::mat3 turn =
        glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(view.pitchDegrees), {1, 0, 0})) *
        glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(-view.yawDegrees), {0, 1, 0}));
    const glm::vec2 origin(static_cast<float>((view.x + view.size / 2) * Supersample),
                           static_cast<float>((view.y + view.size / 2) * Supersample));
    const glm::vec3 light = glm::normalize(glm::vec3(-0.35f, 0.85f, 0.45f));
    // The transpose of a rotation is its inverse, so this takes the camera's z axis back to world
    // space. Without perspective one eye direction holds for the whole picture.
    const glm::vec3 eye = glm::transpose(turn) * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 halfway = glm::normalize(light + eye);

    std::vector<glm::mat4> matrices = model.PartMatrices(clip, time);
    for (glm::mat4& matrix : matrices) {
        // Placement goes on the left so that it moves the posed model as a whole, after the part
        // transforms.
        matrix = placement * matrix;
    }
    // Transparent geometry last, without writing depth.
    for (const bool transparentPass : {false, true}) {
        for (std::size_t p = 0; p < model.parts.size(); ++p) {
            // The inverse transpose keeps normals at right angles to the surface when a part is
            // scaled unevenly.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrices[p])));
            for (const auto& [material, mesh] : model.parts[p].meshes) {
                if ((material == palette::Transparent) != transparentPass) {
                    continue;
                }
                const bool gloss = material == palette::Gloss || material == palette::Metal;
                const bool unlit = material == palette::Unlit || material == palette::Transparent;
                // Vertices are transformed once per mesh, and triangles then look them up by
                // index.
                std::vector<Shaded> shaded(mesh.positions.size());
                for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
                    const glm::vec3 world(matrices[p] * glm::vec4(mesh.positions[i], 1.0f));
                    // After the turn, x and y lie in the picture plane. z stays in model units and
                    // serves as depth, larger being nearer.
                    const glm::vec3 v = turn * (world - centre);
                    // Mirrored like the engine's cameras, which put a transform's right (+x) on the right of
                    // the picture.
                    shaded[i] = {{origin.x - v.x * scale, origin.y - v.y * scale, v.z},
                                 glm::normalize(normalMatrix * mesh.normals[i]),
                                 mesh.colors[i]};
                }
                for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                    const Shaded& a = shaded[mesh.indices[t]];
                    const Shaded& b = shaded[mesh.indices[t + 1]];
                    const Shaded& c = shaded[mesh.indices[t + 2]];
                    // Twice the signed area. Its sign depends on the winding but cancels out when
                    // the weights are divided by it, so triangles facing away are filled as well.
                    const float area = (b.screen.x - a.screen.x) * (c.screen.y - a.screen.y) -
                                       (b.screen.y - a.screen.y) * (c.screen.x - a.screen.x);
                    // A triangle seen edge-on covers no samples, and dividing by its area would
                    // blow up the weights.
                    if (std::abs(area) < 1e-9f) {
                        continue;
                    }
                    // The bounding box is clamped to the picture. For a triangle wholly outside,
                    // the start ends up past the end and the loops do not run.
                    const int x0 = std::max(
                        0, static_cast<int>(std::floor(std::min({a.screen.x, b.screen.x, c.screen.x}))));
                    const int x1 =
                        std::min(width - 1,
                                 static_cast<int>(std::ceil(std::max({a.screen.x, b.screen.x, c.screen.x}))));
                    const int y0 = std::max(
                        0, static_cast<int>(std::floor(std::min({a.screen.y, b.screen.y, c.screen.y}))));
                    const int y1 =
                        std::min(height - 1,
                                 static_cast<int>(std::ceil(std::max({a.screen.y, b.screen.y, c.screen.y}))));
                    for (int y = y0; y <= y1; ++y) {
                        for (int x = x0; x <= x1; ++x) {
                            const float px = static_cast<float>(x) + 0.5f;
                            const float py = static_cast<float>(y) + 0.5f;
                            // Each weight is the share of the area opposite its corner. With a
                            // (0,0), b (4,0), c (0,4) and the sample at (1.5,0.5), area is 16 and
                            // the weights are 0.5, 0.375 and 0.125.
                            const float wa = ((b.screen.x - px) * (c.screen.y - py) -
                                              (b.screen.y - py) * (c.screen.x - px)) /
                                             area;
                            const float wb = ((c.screen.x - px) * (a.screen.y - py) -
                                              (c.screen.y - py) * (a.screen.x - px)) /
                                             area;
                            const float wc = 1.0f - wa - wb;
                            // A negative weight means the sample is outside. Zero counts as
                            // inside, so triangles sharing an edge leave no gap between them.
                            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) {
                                continue;
                            }
                            const float z = wa * a.screen.z + wb * b.screen.z + wc * c.screen.z;
                            const auto index = static_cast<std::size_t>(y * width + x);
                            // At equal depth the surface drawn first stays. The transparent pass
                            // is tested too, so opaque geometry in front hides it.
                            if (z <= depth[index]) {
                                continue;
                            }
                            const glm::vec4 albedo = wa * a.color + wb * b.color + wc * c.color;
                            glm::vec3 lit = glm::vec3(albedo);
                            if (!unlit) {
                                // Both sides light: thin shapes seen from behind still read.
                                const glm::vec3 n =
                                    glm::normalize(wa * a.normal + wb * b.normal + wc * c.normal);
                                const float diffuse = std::max(0.0f, glm::dot(n, light));
                                // A surface turned away from the light keeps 0.4 of its colour and
                                // one facing it gets 1.1. Nothing is clamped until WritePng.
                                lit = glm::vec3(albedo) * (0.4f + 0.7f * diffuse);
                                if (gloss) {
                                    // The high exponent keeps the highlight small: a cosine of
                                    // 0.95 already drops to about 0.09.
                                    const float specular =
                                        std::pow(std::max(0.0f, glm::dot(n, halfway)), 48.0f);
                                    // Grows towards the silhouette: 0 where the surface faces the
                                    // camera, 0.125 at a cosine of 0.5 and 1 at the edge.
                                    const float rim = std::pow(1.0f - std::max(0.0f, glm::dot(n, eye)), 3.0f);
                                    lit += glm::vec3(0.8f * specular) + glm::vec3(albedo) * 0.35f * rim +
                                           0.12f * rim;
                                }
                            }
                            if (transparentPass) {
                                // Blends over what is already there and leaves depth alone, so
                                // overlapping transparent triangles all show. The result depends
                                // on the order they are drawn in, as they are not sorted.
                                color[index] = glm::mix(color[index], lit, albedo.a);
                            } else {
                                color[index] = lit;
                                depth[index] = z;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Returns false when encoding fails or the write raises an IoError; other exceptions pass through
// to the caller.
bool Preview::WritePng(const std::filesystem::path& path) const {
    const int outWidth = width / Supersample;
    const int outHeight = height / Supersample;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(outWidth * outHeight * 3));
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            glm::vec3 sum(0.0f);
            for (int sy = 0; sy < Supersample; ++sy) {
                for (int sx = 0; sx < Supersample; ++sx) {
                    sum += color[static_cast<std::size_t>((y * Supersample + sy) * width + x * Supersample +
                                                          sx)];
                }
            }
            // Averaging happens in linear light, before the sRGB curve. A pixel half white and
            // half black averages 0.5 and is stored as 188; averaging the encoded bytes would give
            // about 128 and darken the edges.
            sum /= static_cast<float>(Supersample * Supersample);
            for (int k = 0; k < 3; ++k) {
                pixels[static_cast<std::size_t>((y * outWidth + x) * 3 + k)] =
                    static_cast<unsigned char>(std::lround(LinearToSrgb(sum[k]) * 255.0f));
            }
        }
    }
    std::string png;
    // Captures nothing, so that it converts to the plain function pointer stb expects; the target
    // string arrives through `into`. It appends, since the encoder may deliver the data in pieces.
    const auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data),
                                                static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, outWidth, outHeight, 3, pixels.data(), outWidth * 3) == 0) {
        return false;
    }
    // The PNG is complete in memory by now, so an encoding failure leaves the file at `path`
    // untouched.
    try {
        engine::OutputFile::Write(path, png);
    } catch (const engine::IoError&) {
        return false;
    }
    return true;
}

namespace {

// Points into `models`, so the result is valid while that vector is unchanged; null when no model
// has the name.
const Model* Named(const std::vector<Model>& models, const std::string& name) {
    const auto found =
        std::find_if(models.begin(), models.end(), [&](const Model& m) { return m.Name() == name; });
    return found == models.end() ? nullptr : &*found;
}

// Null when the model has no such clip, which Draw takes as the rest pose.
const Clip* ClipNamed(const Model& model, const std::string& name) {
    const auto found =
        std::find_if(model.clips.begin(), model.clips.end(), [&](const Clip& c) { return c.name == name; });
    return found == model.clips.end() ? nullptr : &*found;
}

// The hero mid-run in the middle of the arena with balloons closing in, coins, daggers and a shuriken ring,
// framed like the game's portrait window from 55 degrees up, the camera behind the hero looking along +z.
Preview DrawArenaScene(const Model& arena, const std::vector<Model>& models) {
    constexpr int width = 540;
    constexpr int height = 960;
    Preview scene(width, height);
    // The view is a square as tall as the picture and centred on it: x is (540 - 960) / 2 = -210,
    // so 210 columns fall off each side. At 960 / 15 = 64 pixels per unit the picture is about 8.4
    // units wide.
    const Preview::View view{.x = (width - height) / 2,
                             .y = 0,
                             .size = height,
                             .yawDegrees = 180.0f,
                             .pitchDegrees = 55.0f,
                             .span = 15.0f,
                             .centre = glm::vec3(0.0f, 0.0f, 1.5f)};
    // The arena comes first so that transparent parts of the models drawn later blend over it and
    // not over the sky.
    scene.Draw(arena, view);
    // Turns the model about its own origin and then moves it; the other order would swing it
    // around the scene's centre.
    const auto place = [](const glm::vec3& at, float yawDegrees) {
        return glm::translate(glm::mat4(1.0f), at) *
               glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), {0, 1, 0});
    };
    // The yaw that turns +z towards the origin, where the hero stands. At (-3, 0, 0) it is
    // atan2(3, 0), or 90 degrees, which points along +x.
    const auto facingHero = [](const glm::vec3& at) { return glm::degrees(std::atan2(-at.x, -at.z)); };
    const auto drawAt = [&](const std::string& name, const glm::vec3& at, float yaw, const std::string& clip,
                            float time) {
        // A name missing from `models` is skipped, so the scene can still be drawn from a partial
        // list.
        if (const Model* model = Named(models, name); model != nullptr) {
            scene.Draw(*model, view, ClipNamed(*model, clip), time, place(at, yaw));
        }
    };
    drawAt("AimDot", {0.0f, 0.0f, 1.6f}, 0.0f, "", 0.0f);
    drawAt("Hero", {0.0f, 0.0f, 0.0f}, 0.0f, "Run", 0.12f);
    const std::array<std::pair<const char*, glm::vec3>, 9> balloons = {{
        {"BalloonRound", {-2.6f, 0.0f, 4.2f}},
        {"BalloonDog", {1.2f, 0.0f, 5.0f}},
        {"BalloonUnicorn", {3.0f, 0.0f, 3.2f}},
        {"BalloonSquid", {-3.0f, 0.0f, 1.2f}},
        {"BalloonPoppy", {2.6f, 0.0f, -1.0f}},
        {"BalloonCrab", {-2.2f, 0.0f, -2.4f}},
        {"BalloonDog", {-0.6f, 0.0f, 6.4f}},
        {"BalloonRound", {3.4f, 0.0f, 6.0f}},
        {"BalloonCrab", {0.8f, 0.0f, -3.4f}},
    }};
    for (std::size_t i = 0; i < balloons.size(); ++i) {
        // Start times step by 0.1 so that repeated models are caught in different poses: the two
        // crabs are at 0.5 and 0.8.
        drawAt(balloons[i].first, balloons[i].second, facingHero(balloons[i].second), "Walk",
               0.1f * static_cast<float>(i));
    }
    const std::array<glm::vec3, 5> coins = {{{-1.2f, 0.0f, 2.6f},
                                             {-0.7f, 0.0f, 3.0f},
                                             {1.8f, 0.0f, 1.4f},
                                             {0.5f, 0.0f, -1.8f},
                                             {-1.6f, 0.0f, 0.4f}}};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        drawAt("Coin", coins[i], 0.0f, "Spin", 0.15f * static_cast<float>(i));
    }
    for (int i = 0; i < 3; ++i) {
        // Yaws of -20, 0 and 20 degrees fan the daggers out 1.6 units from the hero, each turned
        // along its own direction.
        const float yaw = -20.0f + 20.0f * static_cast<float>(i);
        const glm::vec3 at =
            glm::vec3(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))) * 1.6f +
            glm::vec3(0.0f, 0.6f, 0.0f);
        drawAt("Dagger", at, yaw, "", 0.0f);
    }
    for (int i = 0; i < 3; ++i) {
        // Angles of 30, 150 and 270 degrees space the ring evenly at radius 3.
        const float a = glm::radians(30.0f + 120.0f * static_cast<float>(i));
        drawAt("Shuriken", {3.0f * std::sin(a), 0.5f, 3.0f * std::cos(a)}, 25.0f * static_cast<float>(i), "",
               0.0f);
    }
    return scene;
}

} // namespace

// Returns the paths in the order written. The first failure throws, and sheets saved before it
// stay on disk. Files are named after the models, so two models with one name would overwrite each
// other.
std::vector<std::filesystem::path> WritePreviews(const std::vector<Model>& models,
                                                 const std::filesystem::path& dir) {
    constexpr int cell = 240;
    const std::array<std::pair<float, float>, 4> views = {
        {{25.0f, 50.0f}, {180.0f, 50.0f}, {90.0f, 12.0f}, {0.0f, 88.0f}}};
    std::vector<std::filesystem::path> written;
    for (const Model& model : models) {
        // One row for the rest pose and one per clip: a model with two clips gets a sheet of 960
        // by 720.
        const int rows = 1 + static_cast<int>(model.clips.size());
        Preview sheet(cell * 4, cell * rows);
        for (int v = 0; v < 4; ++v) {
            // A zero span and no centre make Draw frame each model by its own bounds, so sizes
            // cannot be compared between sheets.
            sheet.Draw(model, {.x = v * cell,
                               .y = 0,
                               .size = cell,
                               .yawDegrees = views[v].first,
                               .pitchDegrees = views[v].second,
                               .span = 0.0f,
                               .centre = std::nullopt});
        }
        for (std::size_t c = 0; c < model.clips.size(); ++c) {
            const Clip& clip = model.clips[c];
            for (int f = 0; f < 4; ++f) {
                // Frames fall at 0, 1/4, 1/2 and 3/4 of the clip. The end is left out because a
                // loop finishes on its starting pose and would repeat the first frame.
                sheet.Draw(model,
                           {.x = f * cell,
                            .y = (static_cast<int>(c) + 1) * cell,
                            .size = cell,
                            .yawDegrees = 35.0f,
                            .pitchDegrees = 30.0f,
                            .span = 0.0f,
                            .centre = std::nullopt},
                           &clip, clip.duration * static_cast<float>(f) / 4.0f);
            }
        }
        written.push_back(dir / (model.Name() + ".png"));
        if (!sheet.WritePng(written.back())) {
            throw std::runtime_error("could not write " + written.back().string());
        }
    }
    // Every model but the arena at one scale, as the game's camera sees them.
    std::vector<const Model*> small;
    for (const Model& model : models) {
        if (model.Name() != "Arena") {
            small.push_back(&model);
        }
    }
    const int columns = 4;
    // Rounds up so that a partly filled last row gets its space: 11 models give (11 + 3) / 4 = 3
    // rows.
    const int rowsNeeded = (static_cast<int>(small.size()) + columns - 1) / columns;
    Preview overview(cell * columns, cell * rowsNeeded);
    for (std::size_t i = 0; i < small.size(); ++i) {
        // Cells fill left to right, then down: model 6 goes to column 2, row 1, at (480, 240). The
        // fixed span below gives every model the same scale.
        overview.Draw(*small[i], {.x = static_cast<int>(i % columns) * cell,
                                  .y = static_cast<int>(i / columns) * cell,
                                  .size = cell,
                                  .yawDegrees = 20.0f,
                                  .pitchDegrees = 52.0f,
                                  .span = 1.6f,
                                  .centre = std::nullopt});
    }
    written.push_back(dir / "Overview.png");
    if (!overview.WritePng(written.back())) {
        throw std::runtime_error("could not write " + written.back().string());
    }
    // Without an arena the scene is skipped and its path is missing from the result. The size in
    // the file name repeats the constants in DrawArenaScene and has to be changed with them.
    if (const auto arena =
            std::find_if(models.begin(), models.end(), [](const Model& m) { return m.Name() == "Arena"; });
        arena != models.end()) {
        written.push_back(dir / "Arena540x960.png");
        if (!DrawArenaScene(*arena, models).WritePng(written.back())) {
            throw std::runtime_error("could not write " + written.back().string());
        }
    }
    return written;
}

} // namespace modelgen
