/*
 * Draws a host's scene through OpenGL. Render sorts the cameras and hands them to DrawCamera,
 * which fills `view`, lets Gather turn visible mesh renderers into instanced batches at a fitting
 * level of detail, and then draws batches, procedural draws, blob shadows, trails and particles.
 * Models, coarser levels, materials and procedural shaders are made on first use and kept as long
 * as the renderer; failed loads are kept too, so they are not retried. Order matters: Gather reads
 * `view`, and the mesh drawing reads the lists Gather leaves behind.
 */
#include "engine/render/Renderer.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Light.h"
#include "engine/render/LodBudget.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/MeshSimplifier.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Shaders.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Buffer.h"
#include "engine/render/gl/ComputeShader.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/Shader.h"
#include "engine/render/gl/VertexLayout.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <stb_image_write.h>

namespace engine {

namespace {

enum class ShaderKind { Lit, Unlit, Transparent };

// A material in the form the shaders need. The defaults are the plain lit look: they stand in for
// an empty name or a material that is not found, and for properties its record leaves out.
struct MaterialEntry {
    std::string name;
    ShaderKind kind = ShaderKind::Lit;
    glm::vec4 color{1.0f};
    float specular = 0.25f;
    float shininess = 32.0f;
    float rim = 0.0f;
    // Lit per vertex at every level of detail (light that varies little across a face, or none).
    bool vertexLighting = false;
};

// One model primitive on the GPU at one level of detail. Batches are keyed by its address and keep
// a pointer to it, so it sits behind a unique_ptr and must neither move nor go while batches
// exist.
struct GpuPrimitive {
    gl::Buffer vertices{gl::BufferKind::Vertex, gl::BufferUsage::Static};
    gl::Buffer indices{gl::BufferKind::Index, gl::BufferUsage::Static};
    int indexCount = 0;
};

// Below this radius on screen, in pixels, an instance uses the next coarser level; the last two levels are
// only for a frame over its triangle budget.
constexpr std::array<float, LodCount> LodMinRadiusPixels = {100.0f, 60.0f, 0.0f, 0.0f, 0.0f};
// Models with fewer triangles than this, or seen fewer times in a frame (the hero), are drawn as made.
constexpr std::int64_t LodMinTriangles = 600;
// Compared with the previous frame's count, because this frame's total is not known until all
// renderers have been gathered.
constexpr int LodMinInstances = 6;

// A cached model and what is derived from it. An entry with `loaded` false records a load that
// failed, so that it is not tried again. Bounds and radius are in the model's own space, before
// the object's scale.
struct ModelEntry {
    Model model;
    bool loaded = false;
    // Per level, one GPU mesh per model primitive; coarser levels are made on first use.
    std::array<std::vector<std::unique_ptr<GpuPrimitive>>, LodCount> lods;
    // Triangles of one whole instance at each level; a coarser level has 0 here until Level makes
    // it.
    std::array<std::int64_t, LodCount> lodTriangles{};
    std::int64_t triangles = 0;
    float radius = 0.0f;
    // Instances in view last frame and so far this frame: a model seen only a few times keeps its detail.
    int instancesLastFrame = 0;
    int instancesThisFrame = 0;
    // The frame in which the counters were last touched; CountInstance compares it to notice that
    // a new frame has begun.
    std::int64_t countedFrame = -1;
    std::vector<glm::mat4> restPose;
    // Nodes that draw something, so instances skip the empty ones.
    std::vector<int> drawNodes;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// The world matrix travels as the three rows of its affine part (the fourth is always 0 0 0 1).
struct Instance {
    std::array<glm::vec4, 3> rows;
    glm::vec4 tint;
    glm::vec4 flash;

    // glm indexes a matrix by column first, so model[3][1] is the y translation and a row takes
    // the same element from all four columns. An instance is 80 bytes this way instead of 96.
    // BatchFor's attribute offsets rely on the rows being the first member.
    Instance(const glm::mat4& model, const glm::vec4& tintValue, const glm::vec4& flashValue)
        : rows{glm::vec4(model[0][0], model[1][0], model[2][0], model[3][0]),
               glm::vec4(model[0][1], model[1][1], model[2][1], model[3][1]),
               glm::vec4(model[0][2], model[1][2], model[2][2], model[3][2])},
          tint(tintValue), flash(flashValue) {}

    // The translation is the fourth column of the matrix, so it ends up in the w of the three
    // rows.
    glm::vec3 Position() const { return {rows[0].w, rows[1].w, rows[2].w}; }
};

// Instances of one mesh with one material, drawn by a single instanced call. The batch, its buffer
// and its vertex layout are kept between frames; the instances are filled in anew.
struct Batch {
    const GpuPrimitive* mesh = nullptr;
    const MaterialEntry* material = nullptr;
    // Lit per vertex: a coarser level of detail (small on screen), or a material that asks for it.
    bool vertexLit = false;
    std::vector<Instance> instances;
    gl::Buffer instanceBuffer{gl::BufferKind::Vertex, gl::BufferUsage::Stream};
    gl::VertexLayout layout;
    std::int64_t frame = -1;
    // Depth of the farthest instance along the camera's forward, filled in for transparent batches
    // to order them.
    float farthest = 0.0f;
};

// Identity is by address, so two material entries with equal values still make two batches. This
// works because entries are not removed from the model and material maps while the renderer lives.
struct BatchKey {
    const GpuPrimitive* mesh;
    const MaterialEntry* material;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& key) const {
        const auto a = reinterpret_cast<std::uintptr_t>(key.mesh);
        const auto b = reinterpret_cast<std::uintptr_t>(key.material);
        // The factor keeps the hash from depending on the plain sum of the addresses: 16 and 64
        // would collide with 32 and 48, but 16 * 31 + 64 is 560 and 32 * 31 + 48 is 1040.
        return std::hash<std::uintptr_t>{}(a * 31u + b);
    }
};

// Lets maps keyed by std::string be searched with a string_view without building a string. That
// takes both `is_transparent` here and the std::equal_to<> in the map's type.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Per-instance data of one ground shadow: xyz is the centre, w the radius. The vertex attributes
// set in Impl's constructor read these members by offset, so the two have to change together.
struct BlobInstance {
    glm::vec4 centerRadius;
    float strength;
};

struct ParticleInstance {
    glm::vec4 positionSize;
    glm::vec4 color;
};

struct TrailVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// The name is matched without regard to case, so "Unlit" and "unlit" are the same. An empty name
// means lit without a word, while an unknown one also logs a warning, for which the material's
// name is needed.
ShaderKind KindOf(const std::string& shader, const std::string& materialName) {
    std::string lower = shader;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "lit" || lower.empty()) {
        return ShaderKind::Lit;
    }
    if (lower == "unlit") {
        return ShaderKind::Unlit;
    }
    if (lower == "transparent") {
        return ShaderKind::Transparent;
    }
    Log::Warning("Material " + materialName + " asks for the unknown shader \"" + shader +
                 "\"; drawing it lit");
    return ShaderKind::Lit;
}

// A missing key silently gives the fallback; a value of another type gives it too, with a warning.
// Any JSON number will do, so an integer 32 becomes 32.0.
float NumberOr(const nlohmann::json& record, const char* key, float fallback,
               const std::string& materialName) {
    const auto found = record.find(key);
    if (found == record.end()) {
        return fallback;
    }
    if (!found->is_number()) {
        Log::Warning("Material " + materialName + ": \"" + key + "\" is not a number");
        return fallback;
    }
    return found->get<float>();
}

// `"lighting": "vertex"` or `"pixel"` (the default).
bool LightingPerVertex(const nlohmann::json& record, const std::string& materialName) {
    const auto found = record.find("lighting");
    if (found == record.end()) {
        return false;
    }
    if (found->is_string() && (*found == "vertex" || *found == "pixel")) {
        return *found == "vertex";
    }
    // Reached for a wrong string as well as for a value that is no string; both then count as
    // "pixel".
    Log::Warning("Material " + materialName + ": \"lighting\" is neither \"vertex\" nor \"pixel\"");
    return false;
}

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. With mask 5 (bits 0 and 2), layers 0 and 2 pass, while 1 and -1 do not.
bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

} // namespace

// Members are made in this order and destroyed in reverse: the device outlives the GL objects
// declared after it, and the batches go before the models whose buffers their layouts use.
struct Renderer::Impl {
    Host& host;
    RendererOptions options;
    gl::Device device;
    std::unique_ptr<gl::Framebuffer> offscreen;
    gl::GpuTimer gpuTimer;
    gl::Shader meshShader{MeshShader.name, MeshShader.vertex, MeshShader.fragment};
    gl::Shader vertexLitShader{MeshVertexLitShader.name, MeshVertexLitShader.vertex,
                               MeshVertexLitShader.fragment};
    gl::Shader blobShader{BlobShadowShader.name, BlobShadowShader.vertex, BlobShadowShader.fragment};
    gl::Shader particleShader{ParticleShader.name, ParticleShader.vertex, ParticleShader.fragment};
    gl::Shader trailShader{TrailShader.name, TrailShader.vertex, TrailShader.fragment};

    std::unordered_map<std::string, std::unique_ptr<ModelEntry>, NameHash, std::equal_to<>> models;
    std::unordered_map<std::string, std::unique_ptr<MaterialEntry>, NameHash, std::equal_to<>> materials;
    std::unordered_map<BatchKey, std::unique_ptr<Batch>, BatchKeyHash> batches;
    std::vector<Batch*> opaque;
    std::vector<Batch*> transparent;
    // Shared scratch for PoseFor; the next animated renderer overwrites it.
    std::vector<glm::mat4> pose;
    // The camera's visible mesh renderers, and their levels of detail (same index).
    struct Candidate {
        const MeshRenderer* renderer;
        ModelEntry* entry;
        glm::mat4 world;
    };
    std::vector<Candidate> candidates;
    std::vector<LodChoice> lodChoices;
    std::vector<std::size_t> budgetOrder;
    std::vector<Camera*> cameras;
    // The camera being drawn, for choosing levels of detail.
    struct View {
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        float tanHalfFov = 1.0f;
        float halfHeightPixels = 1.0f;
        // The six frustum planes as (normal, distance), normals pointing inwards.
        std::array<glm::vec4, 6> planes{};

        // Transposing turns the matrix's rows into glm columns, so m[0] to m[3] are the rows
        // giving clip x, y, z and w. A point is inside when -w <= x <= w and the same for y and z;
        // w + x >= 0, for example, is the plane m[3] + m[0].
        void SetFrustum(const glm::mat4& viewProjection) {
            const glm::mat4 m = glm::transpose(viewProjection);
            planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
            for (glm::vec4& plane : planes) {
                // Dividing all four parts by the normal's length makes the plane equation give a
                // distance in world units, which SphereVisible compares with a radius.
                plane /= glm::length(glm::vec3(plane));
            }
        }
        // A sphere is rejected when it lies wholly behind one plane: at distance -3 a radius of 2
        // is out and a radius of 4 stays. The test leans towards drawing, since a sphere outside
        // near a corner may still pass all six planes.
        bool SphereVisible(const glm::vec3& center, float radius) const {
            for (const glm::vec4& plane : planes) {
                if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) {
                    return false;
                }
            }
            return true;
        }
    } view;

    std::vector<BlobInstance> blobs;
    gl::Buffer blobBuffer{gl::BufferKind::Vertex, gl::BufferUsage::Stream};
    gl::VertexLayout blobLayout;
    std::vector<ParticleInstance> particles;
    gl::Buffer particleBuffer{gl::BufferKind::Vertex, gl::BufferUsage::Stream};
    gl::VertexLayout particleLayout;
    std::vector<TrailVertex> trailVertices;
    gl::Buffer trailBuffer{gl::BufferKind::Vertex, gl::BufferUsage::Stream};
    gl::VertexLayout trailLayout;

    // Procedural draws queued for this frame; their shaders per keyword variant; whether compute runs.
    std::vector<ProceduralDraw> proceduralDraws;
    // What a material last used. The shader is owned by `proceduralShaders`, and `stamp` tells
    // whether the material's shader or keywords have changed since the lookup.
    struct ProceduralVariant {
        std::uint64_t stamp = 0;
        gl::Shader* shader = nullptr;
    };
    std::unordered_map<const Material*, ProceduralVariant> materialVariants;
    std::unordered_map<std::string, std::unique_ptr<gl::Shader>> proceduralShaders;
    gl::VertexLayout emptyLayout;
    // 0 until someone asks, then 1 for supported or -1 for not.
    int computeSupport = 0;

    RenderStats stats;
    Event<Camera&> cameraRendered;
    std::string screenshotPath;
    // Stays 0 when no window hook was added, which is what the destructor checks.
    Event<>::Token presentToken = 0;
    std::int64_t frame = 0;

    // A positive width and height in the options select an offscreen framebuffer; otherwise the
    // screen is the target. Blob and particle attributes have divisor 1, so they advance once per
    // instance and the four corners share one record. Trail attributes advance per vertex, as
    // trails are built as full geometry on the CPU.
    Impl(Host& owner, RendererOptions rendererOptions) : host(owner), options(rendererOptions) {
        if (options.width > 0 && options.height > 0) {
            offscreen = std::make_unique<gl::Framebuffer>(gl::FramebufferDesc{
                .width = options.width, .height = options.height, .samples = options.samples, .depth = true});
        }
        blobLayout.SetAttribute(
            blobBuffer, {.location = 0, .components = 4, .stride = sizeof(BlobInstance), .divisor = 1});
        blobLayout.SetAttribute(blobBuffer, {.location = 1,
                                             .components = 1,
                                             .stride = sizeof(BlobInstance),
                                             .offset = offsetof(BlobInstance, strength),
                                             .divisor = 1});
        particleLayout.SetAttribute(
            particleBuffer,
            {.location = 0, .components = 4, .stride = sizeof(ParticleInstance), .divisor = 1});
        particleLayout.SetAttribute(particleBuffer, {.location = 1,
                                                     .components = 4,
                                                     .stride = sizeof(ParticleInstance),
                                                     .offset = offsetof(ParticleInstance, color),
                                                     .divisor = 1});
        trailLayout.SetAttribute(trailBuffer,
                                 {.location = 0, .components = 3, .stride = sizeof(TrailVertex)});
        trailLayout.SetAttribute(trailBuffer, {.location = 1,
                                               .components = 4,
                                               .stride = sizeof(TrailVertex),
                                               .offset = offsetof(TrailVertex, color)});
    }

    // The offscreen size does not change with the window, so code that needs the size of the main
    // target should ask here and not Screen.
    int Width() const { return offscreen ? offscreen->Width() : Screen::Width(); }
    int Height() const { return offscreen ? offscreen->Height() : Screen::Height(); }

    // Without an offscreen framebuffer the pointer is null, which selects the window's own
    // framebuffer.
    void BindMain() { device.BindTarget(offscreen.get(), Width(), Height()); }

    // Looks in the cache first, then tries the path as the name of a built-in shape, then as an
    // asset file. A missing or broken model is logged once, cached as not loaded, and gives null
    // on later calls without touching the file again.
    ModelEntry* FindModel(const std::string& path) {
        if (auto found = models.find(std::string_view(path)); found != models.end()) {
            return found->second->loaded ? found->second.get() : nullptr;
        }
        auto entry = std::make_unique<ModelEntry>();
        try {
            if (std::optional<MeshData> shape = MeshShapes::ForName(path)) {
                entry->model = Model::FromMesh(path, std::move(*shape));
                entry->loaded = true;
            } else if (std::optional<std::filesystem::path> file = Assets::Resolve(path)) {
                entry->model = GltfLoader::Load(*file);
                entry->loaded = true;
            } else {
                Log::Warning("No model at " + path + "; its renderers draw nothing");
            }
        } catch (const std::exception& error) {
            Log::Error("Cannot load the model " + path + ": " + error.what());
        }
        if (entry->loaded) {
            Upload(*entry);
        }
        // Taken before the move below empties `entry`. The ModelEntry itself stays in place on the
        // heap, so the pointer remains good when the map grows.
        ModelEntry* result = entry->loaded ? entry.get() : nullptr;
        models.emplace(path, std::move(entry));
        return result;
    }

    // Indices are 32-bit, which has to agree with the index type DrawBatch passes to the draw
    // call.
    static std::unique_ptr<GpuPrimitive> UploadMesh(const MeshData& mesh) {
        auto gpu = std::make_unique<GpuPrimitive>();
        gpu->vertices.Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex));
        gpu->indices.Upload(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
        gpu->indexCount = static_cast<int>(mesh.indices.size());
        return gpu;
    }

    // Fills level 0 and the data that later steps read instead of the model itself. The GPU meshes
    // are pushed in the order of the model's primitives, because nodes refer to them by that
    // index.
    static void Upload(ModelEntry& entry) {
        for (const ModelPrimitive& primitive : entry.model.primitives) {
            entry.lods[0].push_back(UploadMesh(primitive.mesh));
        }
        entry.triangles = entry.model.TriangleCount();
        entry.lodTriangles[0] = entry.triangles;
        entry.model.Pose(nullptr, 0.0f, entry.restPose);
        for (std::size_t i = 0; i < entry.model.nodes.size(); ++i) {
            if (!entry.model.nodes[i].primitives.empty()) {
                entry.drawNodes.push_back(static_cast<int>(i));
            }
        }
        entry.model.Bounds(entry.boundsMin, entry.boundsMax);
        // Half the diagonal of the bounds, the radius of a sphere around the whole box: a box of 2
        // by 2 by 1 has a diagonal of 3 and a radius of 1.5.
        entry.radius = 0.5f * glm::length(entry.boundsMax - entry.boundsMin);
    }

    // The GPU meshes of a level, made when first asked for.
    const std::vector<std::unique_ptr<GpuPrimitive>>& Level(ModelEntry& entry, int lod) {
        std::vector<std::unique_ptr<GpuPrimitive>>& level = entry.lods[static_cast<std::size_t>(lod)];
        // Upload has already filled level 0, so what follows makes the coarser ones. Two of the
        // goal's values are fractions of the model's largest side: on a model 4 units long, a goal
        // of 0.01 becomes 0.04 units. Simplifying runs on the calling thread, in the middle of a
        // frame unless PrepareLevels has done it before.
        if (level.empty()) {
            ++stats.levelsMade;
            const glm::vec3 extent = entry.boundsMax - entry.boundsMin;
            const float size = std::max({extent.x, extent.y, extent.z});
            const LodGoal& goal = LodGoals[static_cast<std::size_t>(lod)];
            for (const MeshData& mesh : MeshSimplifier::SimplifyModel(
                     entry.model, {goal.error * size, goal.smallestPiece * size, goal.pieceShare}, goal.maxTriangles)) {
                level.push_back(UploadMesh(mesh));
            }
            std::int64_t& triangles = entry.lodTriangles[static_cast<std::size_t>(lod)];
            // Counted per use by a node, not per mesh: a primitive of 300 triangles that two nodes
            // draw adds 600. The sum starts from 0 and must run once per level, which the check
            // for an empty level ensures.
            for (const int node : entry.drawNodes) {
                for (const int primitive : entry.model.nodes[static_cast<std::size_t>(node)].primitives) {
                    triangles += level[static_cast<std::size_t>(primitive)]->indexCount / 3;
                }
            }
        }
        return level;
    }

    // Triangles of one instance at a level (which is made when first asked for).
    std::int64_t LevelTriangles(ModelEntry& entry, int lod) {
        // Called for its side effect: making the level also fills in the count read below.
        Level(entry, lod);
        return entry.lodTriangles[static_cast<std::size_t>(lod)];
    }

    // Counts an instance in view; a model seen only a few times last frame keeps its detail.
    void CountInstance(ModelEntry& entry) const {
        // The first instance of a frame moves the old count over and starts again from 0. If frame
        // 10 counted 8, frame 11 sees 8 as last frame's count; if the model was out of view in
        // frame 11, frame 12 sees 0. An object in view of two cameras counts twice.
        if (entry.countedFrame != frame) {
            entry.instancesLastFrame = entry.countedFrame == frame - 1 ? entry.instancesThisFrame : 0;
            entry.instancesThisFrame = 0;
            entry.countedFrame = frame;
        }
        ++entry.instancesThisFrame;
    }

    // Whether the model may lose detail at all. A model that has just come into view has a
    // last-frame count of 0, so it is drawn in full for at least one frame.
    static bool Coarsens(const ModelEntry& entry) {
        return entry.triangles >= LodMinTriangles && entry.instancesLastFrame >= LodMinInstances;
    }

    // Radius on screen in pixels of an instance of `entry` centred at `position`.
    float ScreenRadius(const ModelEntry& entry, const glm::vec3& position, float scale) const {
        // Depth is measured along the view direction, not as a straight distance. A radius of 1 at
        // scale 2 and depth 20, with a half-angle tangent of 0.5 and 540 pixels of half height,
        // gives 2 / 10 * 540 = 108 pixels. A centre level with the eye or behind it has no usable
        // depth and counts as huge, which selects full detail.
        const float depth = glm::dot(position - view.eye, view.forward);
        if (depth <= 0.0f) {
            return std::numeric_limits<float>::max();
        }
        return entry.radius * scale / (depth * view.tanHalfFov) * view.halfHeightPixels;
    }

    // The level an instance needs for its radius on screen, before the frame's triangle budget.
    static int LodFor(const ModelEntry& entry, float pixels) {
        if (!Coarsens(entry)) {
            return 0;
        }
        int lod = 0;
        // With limits of 100, 60 and 0, a radius of 108 pixels stays at level 0, 72 gives level 1
        // and 54 gives level 2. The 0 limit ends the loop, as a radius is not negative; removing
        // it would let the index run past the array.
        while (pixels < LodMinRadiusPixels[static_cast<std::size_t>(lod)]) {
            ++lod;
        }
        return lod;
    }

    // Does not return null: an empty name, a missing asset or a read error gives an entry with the
    // defaults, which is cached like any other, so its message is logged once. Values read before
    // an error was thrown are kept.
    const MaterialEntry* FindMaterial(std::string_view name) {
        if (auto found = materials.find(name); found != materials.end()) {
            return found->second.get();
        }
        auto entry = std::make_unique<MaterialEntry>();
        entry->name = std::string(name);
        if (!name.empty()) {
            try {
                if (std::shared_ptr<MaterialAsset> asset =
                        MaterialAsset::LoadAsset("Materials/" + entry->name)) {
                    entry->kind = KindOf(asset->Shader(), entry->name);
                    entry->color = asset->Color();
                    const nlohmann::json& record = asset->Properties();
                    entry->specular = NumberOr(record, "specular", entry->specular, entry->name);
                    // Kept at 1 or above, so a record with 0 or a negative number ends up as 1.
                    entry->shininess =
                        std::max(1.0f, NumberOr(record, "shininess", entry->shininess, entry->name));
                    entry->rim = NumberOr(record, "rim", entry->rim, entry->name);
                    // An unlit material takes the vertex-lit program whatever its record says; its
                    // "lighting" entry is then not even read, so a wrong value there gives no
                    // warning. The kind has to be set before this.
                    entry->vertexLighting = entry->kind == ShaderKind::Unlit ||
                                            LightingPerVertex(record, entry->name);
                } else {
                    Log::Warning("No material Materials/" + entry->name + "; drawing with the plain lit one");
                }
            } catch (const std::exception& error) {
                Log::Error("Cannot read the material " + entry->name + ": " + error.what());
            }
        }
        const MaterialEntry* result = entry.get();
        materials.emplace(entry->name, std::move(entry));
        return result;
    }

    // Finds the batch for a mesh and material, or makes it with its vertex layout. Locations 0 to
    // 2 are the mesh's position, normal and colour, 3 to 5 the matrix rows, 6 the tint and 7 the
    // flash; the inputs of both mesh vertex shaders have to match. The layout is set once, while
    // the instance data is uploaded at each draw.
    Batch& BatchFor(const GpuPrimitive& mesh, const MaterialEntry& material, int lod) {
        std::unique_ptr<Batch>& slot = batches[BatchKey{&mesh, &material}];
        if (!slot) {
            slot = std::make_unique<Batch>();
            slot->mesh = &mesh;
            slot->material = &material;
            // A mesh is one level of detail, so the batch's lighting never changes.
            slot->vertexLit = lod > 0 || material.vertexLighting;
            gl::VertexLayout& layout = slot->layout;
            layout.SetAttribute(mesh.vertices,
                                {.location = 0, .components = 3, .stride = sizeof(MeshVertex)});
            layout.SetAttribute(mesh.vertices, {.location = 1,
                                                .components = 3,
                                                .stride = sizeof(MeshVertex),
                                                .offset = offsetof(MeshVertex, normal)});
            layout.SetAttribute(mesh.vertices, {.location = 2,
                                                .components = 4,
                                                .stride = sizeof(MeshVertex),
                                                .offset = offsetof(MeshVertex, color)});
            for (unsigned row = 0; row < 3; ++row) {
                layout.SetAttribute(slot->instanceBuffer, {.location = 3 + row,
                                                           .components = 4,
                                                           .stride = sizeof(Instance),
                                                           .offset = sizeof(glm::vec4) * row,
                                                           .divisor = 1});
            }
            layout.SetAttribute(slot->instanceBuffer, {.location = 6,
                                                       .components = 4,
                                                       .stride = sizeof(Instance),
                                                       .offset = offsetof(Instance, tint),
                                                       .divisor = 1});
            layout.SetAttribute(slot->instanceBuffer, {.location = 7,
                                                       .components = 4,
                                                       .stride = sizeof(Instance),
                                                       .offset = offsetof(Instance, flash),
                                                       .divisor = 1});
            layout.SetIndexBuffer(mesh.indices);
        }
        Batch& batch = *slot;
        if (batch.frame != frame) {
            batch.frame = frame;
            batch.instances.clear();
            (material.kind == ShaderKind::Transparent ? transparent : opaque).push_back(&batch);
        }
        return batch;
    }

    // The nearest Animator going up from the object decides, even when it is disabled: the result
    // is then null, and an active one further up is not used.
    static Animator* AnimatorOf(const SceneObject& object) {
        for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
            if (auto* animator = at->GetSceneObject().GetComponent<Animator>()) {
                return animator->IsActiveAndEnabled() ? animator : nullptr;
            }
        }
        return nullptr;
    }

    // The node matrices of `entry` for this renderer's object: its animator's clip, or the rest pose.
    const std::vector<glm::mat4>& PoseFor(const ModelEntry& entry, const SceneObject& object) {
        // The result is a reference either to the entry's rest pose or to the shared `pose`, so
        // the caller has to finish with it before asking for the next object's pose.
        if (entry.model.clips.empty()) {
            return entry.restPose;
        }
        const Animator* animator = AnimatorOf(object);
        if (animator == nullptr) {
            return entry.restPose;
        }
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        const AnimationClip* clip = info.name.empty() ? nullptr : entry.model.FindClip(info.name);
        if (clip == nullptr || clip->duration <= 0.0f) {
            return entry.restPose;
        }
        // The state's progress is turned into seconds and then fitted to the clip. At
        // normalizedTime 2.5 with a length and duration of 2, that is 5 seconds: a looping clip
        // shows second 1, and one that does not loop holds its end at 2.
        const float seconds = info.normalizedTime * info.length;
        const float time = info.loop ? std::fmod(seconds, clip->duration) : std::min(seconds, clip->duration);
        entry.model.Pose(clip, time, pose);
        return pose;
    }

    // Works in two passes. The first culls by visibility, layer and frustum and chooses a level
    // from the size on screen; the second, once the triangle total is known, turns the candidates
    // into batch instances. Finding a model here may load it.
    void Gather(const Camera& camera) {
        opaque.clear();
        transparent.clear();
        blobs.clear();
        candidates.clear();
        lodChoices.clear();
        const std::uint32_t mask = camera.CullingMask();
        std::int64_t triangles = 0;
        for (const MeshRenderer* renderer : RenderScene::Of(host).MeshRenderers()) {
            const SceneObject& object = renderer->GetSceneObject();
            if (!renderer->Visible() || !InMask(mask, object.Layer())) {
                continue;
            }
            ModelEntry* entry = FindModel(renderer->Model());
            if (entry == nullptr) {
                continue;
            }
            const Transform& transform = object.GetTransform();
            const glm::mat4 world = transform.LocalToWorldMatrix();
            // The absolute value copes with mirrored objects, and the largest axis keeps the
            // sphere around an unevenly scaled model: scale (1, -3, 2) with a radius of 0.5 gives
            // 1.5.
            const glm::vec3 scale = glm::abs(transform.LossyScale());
            const float maxScale = std::max({scale.x, scale.y, scale.z});
            const glm::vec3 center(world * glm::vec4((entry->boundsMin + entry->boundsMax) * 0.5f, 1.0f));
            // Animated parts may swing past the rest pose's bounds: some slack.
            if (!view.SphereVisible(center, entry->radius * maxScale * 1.3f)) {
                continue;
            }
            // Has to come before LodFor, since it moves last frame's count into place for Coarsens
            // to read.
            CountInstance(*entry);
            const float pixels = ScreenRadius(*entry, center, maxScale);
            const int lod = LodFor(*entry, pixels);
            triangles += LevelTriangles(*entry, lod);
            candidates.push_back({renderer, entry, world});
            // The last value is the coarsest level open to this instance: 0 holds simple or rarely
            // seen models at full detail.
            lodChoices.push_back({pixels, lod, Coarsens(*entry) ? LodCount - 1 : 0});
        }
        const auto trianglesAt = [this](std::size_t i, int lod) {
            return LevelTriangles(*candidates[i].entry, lod);
        };
        // The budget is compared with the sum over all candidates, so this has to wait for the end
        // of the loop. It may change the levels in `lodChoices`, which is why instances are added
        // only afterwards.
        FitTriangleBudget(lodChoices, triangles, RenderTriangleBudget, trianglesAt, budgetOrder);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            AddInstances(candidates[i], lodChoices[i].lod);
        }
        for (const ProceduralDraw& draw : proceduralDraws) {
            if (draw.castShadows && InMask(mask, draw.layer)) {
                // The extents are half sizes, so the radius is 0.9 of the larger horizontal half:
                // extents (2, 1, 3) give 2.7, and a centre at y = 1 puts the bottom on the ground.
                AddBlobAt(draw.boundsCenter, 0.9f * std::max(draw.boundsExtents.x, draw.boundsExtents.z),
                          draw.boundsCenter.y - draw.boundsExtents.y);
            }
        }
    }

    // The candidate's nodes as instances in the batches of their meshes and materials, and its shadow.
    void AddInstances(const Candidate& candidate, int lod) {
        const MeshRenderer& renderer = *candidate.renderer;
        const SceneObject& object = renderer.GetSceneObject();
        ModelEntry& entry = *candidate.entry;
        const std::vector<std::unique_ptr<GpuPrimitive>>& meshes = Level(entry, lod);
        const float flash = renderer.FlashAmount();
        // The flash colour goes in rgb and its strength in the fourth component: an amount of 0.5
        // with a colour alpha of 0.8 gives 0.4.
        const glm::vec4 flashValue(glm::vec3(renderer.FlashColor()), flash * renderer.FlashColor().a);
        const std::vector<glm::mat4>& nodes = PoseFor(entry, object);
        // A material named on the renderer replaces those of all the model's primitives; without
        // one, each primitive uses the material named in the model.
        const MaterialEntry* overrideMaterial =
            renderer.Material().empty() ? nullptr : FindMaterial(renderer.Material());
        for (int node : entry.drawNodes) {
            // Node matrices place a node within the model, so the object's world matrix is applied
            // last and stands on the left.
            const glm::mat4 matrix = candidate.world * nodes[static_cast<std::size_t>(node)];
            for (int primitive : entry.model.nodes[static_cast<std::size_t>(node)].primitives) {
                const auto index = static_cast<std::size_t>(primitive);
                // A coarser level may leave a primitive's small pieces out, all of them.
                if (meshes[index]->indexCount == 0) {
                    continue;
                }
                const MaterialEntry* material = overrideMaterial != nullptr
                                                    ? overrideMaterial
                                                    : FindMaterial(entry.model.primitives[index].material);
                BatchFor(*meshes[index], *material, lod)
                    .instances.push_back({matrix, renderer.Tint(), flashValue});
            }
        }
        if (renderer.CastShadows()) {
            AddBlob(entry, object.GetTransform());
        }
    }

    // The radius is 0.9 of half the larger horizontal side: a model 2 by 4 units seen from above
    // gives 1.8. The bottom is the lowest point of the bounds scaled in y and added to the
    // object's height; rotation is left out.
    void AddBlob(const ModelEntry& entry, const Transform& transform) {
        const glm::vec3 scale = transform.LossyScale();
        const glm::vec3 extent = (entry.boundsMax - entry.boundsMin) * glm::abs(scale);
        const float radius = 0.5f * std::max(extent.x, extent.z) * 0.9f;
        const glm::vec3 position = transform.Position();
        AddBlobAt(position, radius, position.y + entry.boundsMin.y * scale.y);
    }

    void AddBlobAt(const glm::vec3& position, float radius, float bottom) {
        if (radius <= 0.0f) {
            return;
        }
        // Casters high above the ground leave a fainter shadow; the ground is the plane y = 0.
        const float height = std::max(bottom, 0.0f);
        // A caster whose bottom is 2.5 above the ground gets a strength of 0.45 / 3 = 0.15 and a
        // radius 1.375 times its own. One at or below the ground gets the full 0.45 and its own
        // radius.
        const float strength = 0.45f / (1.0f + height * 0.8f);
        // The height of 0.015 lifts the shadow just off the plane y = 0, so that a ground drawn
        // there does not hide it or flicker through it.
        blobs.push_back(
            {glm::vec4(position.x, 0.015f, position.z, radius * (1.0f + height * 0.15f)), strength});
    }

    // Sets the light and camera values on the given program, which has to be in use already. A
    // scene without lights gets a fixed, slightly warm light from above, so it is not drawn black.
    void SetLightUniforms(const gl::Shader& shader, const Camera& camera) {
        glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f));
        glm::vec3 color(1.0f, 0.97f, 0.92f);
        glm::vec3 ambient(0.42f, 0.45f, 0.52f);
        const std::vector<Light*>& lights = RenderScene::Of(host).Lights();
        if (!lights.empty()) {
            // The list order changes as lights come and go; the oldest light wins.
            const Light* light =
                *std::min_element(lights.begin(), lights.end(), [](const Light* a, const Light* b) {
                    return a->InstanceId() < b->InstanceId();
                });
            direction = glm::normalize(light->Direction());
            color = light->Color() * light->Intensity();
            ambient = light->AmbientColor();
        }
        shader.Set("uLightDirection", direction);
        shader.Set("uLightColor", color);
        shader.Set("uAmbient", ambient);
        shader.Set("uCameraPosition", camera.GetTransform().Position());
    }

    // The mesh program in use and the material whose values it holds.
    struct MeshState {
        const gl::Shader* shader = nullptr;
        const MaterialEntry* material = nullptr;
    };

    // Uniform values belong to one program, so both mesh programs need this before the batches,
    // which may switch between them.
    void SetMeshUniforms(const gl::Shader& shader, const Camera& camera, const glm::mat4& viewProjection) {
        device.UseShader(shader);
        shader.Set("uViewProjection", viewProjection);
        SetLightUniforms(shader, camera);
    }

    // Sets only what differs from the previous batch, as remembered in `current`. This is why the
    // order of the batches matters for speed, and why `current` must be reset after other code has
    // changed the program.
    void DrawBatch(Batch& batch, MeshState& current) {
        const gl::Shader& shader = batch.vertexLit ? vertexLitShader : meshShader;
        if (current.shader != &shader) {
            // Forgetting the material makes the block below set its values again, because the new
            // program does not share the old one's uniforms.
            current = {&shader, nullptr};
            device.UseShader(shader);
        }
        const MaterialEntry& material = *batch.material;
        if (current.material != &material) {
            current.material = &material;
            shader.Set("uMaterialColor", material.color);
            shader.Set("uSpecular", material.specular);
            shader.Set("uShininess", material.shininess);
            shader.Set("uRim", material.rim);
            shader.Set("uUnlit", material.kind == ShaderKind::Unlit ? 1 : 0);
        }
        batch.instanceBuffer.Upload(batch.instances.data(), batch.instances.size() * sizeof(Instance));
        device.UseLayout(batch.layout);
        device.DrawIndexed(gl::Primitive::Triangles, batch.mesh->indexCount, gl::IndexType::UnsignedInt, 0,
                           static_cast<int>(batch.instances.size()));
        ++stats.batches;
        stats.instances += static_cast<int>(batch.instances.size());
    }

    // The order is opaque batches, procedural draws, blob shadows, then transparent batches. The
    // blended ones need the finished colours and depth behind them, and they leave depth unwritten
    // so that they do not hide one another.
    void DrawMeshes(const Camera& camera, const glm::mat4& viewProjection) {
        SetMeshUniforms(vertexLitShader, camera, viewProjection);
        SetMeshUniforms(meshShader, camera, viewProjection);
        MeshState current;

        // Opaque: grouped by program, then by material, so each changes once.
        std::sort(opaque.begin(), opaque.end(), [](const Batch* a, const Batch* b) {
            if (a->vertexLit != b->vertexLit) {
                return a->vertexLit;
            }
            return a->material != b->material ? a->material->name < b->material->name : a->mesh < b->mesh;
        });
        device.SetBlend(gl::BlendMode::Opaque);
        device.SetDepth(gl::DepthMode::ReadWrite);
        // The view mirrors z (the engine looks down +z), so outward faces arrive clockwise on screen.
        device.SetCull(gl::CullMode::Front);
        const glm::vec3 eye = camera.GetTransform().Position();
        const glm::vec3 forward = camera.GetTransform().Forward();
        const auto depthOf = [&](const Instance& instance) {
            return glm::dot(instance.Position() - eye, forward);
        };
        for (Batch* batch : opaque) {
            // Near to far, so the depth test spares the shading of what is hidden.
            std::sort(batch->instances.begin(), batch->instances.end(),
                      [&](const Instance& a, const Instance& b) { return depthOf(a) < depthOf(b); });
            DrawBatch(*batch, current);
        }
        DrawProcedurals(camera, viewProjection);

        DrawBlobs(viewProjection);

        if (transparent.empty()) {
            return;
        }
        for (Batch* batch : transparent) {
            std::sort(batch->instances.begin(), batch->instances.end(),
                      [&](const Instance& a, const Instance& b) { return depthOf(a) > depthOf(b); });
            // After the descending sort the first instance is the farthest. A batch goes out in
            // one call, so this one depth decides its place among the transparent batches. The
            // list is not empty, as a batch is asked for just to add an instance to it.
            batch->farthest = depthOf(batch->instances.front());
        }
        std::sort(transparent.begin(), transparent.end(),
                  [](const Batch* a, const Batch* b) { return a->farthest > b->farthest; });
        // Procedural draws and blobs may have changed the program in the meantime; the empty state
        // makes the first transparent batch set its program and material again.
        current = {};
        device.SetBlend(gl::BlendMode::Alpha);
        device.SetDepth(gl::DepthMode::ReadOnly);
        device.SetCull(gl::CullMode::None);
        for (Batch* batch : transparent) {
            DrawBatch(*batch, current);
        }
    }

    // Puts the version line and one #define per keyword in front of both stages. GLSL wants
    // #version first, so the shader files must not carry their own. A missing stage throws, and
    // ShaderFor turns that into a log entry.
    std::unique_ptr<gl::Shader> CompileProcedural(const Material& material) {
        std::string header = "#version 430 core\n";
        for (const std::string& keyword : material.Keywords()) {
            header += "#define " + keyword + " 1\n";
        }
        // Restarts the line count, so that compile errors give line numbers as they are in the
        // shader file, not shifted by the header.
        header += "#line 1\n";
        const auto stage = [&](const char* extension) {
            std::optional<std::string> text = Assets::LoadText(material.Shader() + extension);
            if (!text) {
                throw IoError("No shader stage " + material.Shader() + extension);
            }
            return header + *text;
        };
        auto shader = std::make_unique<gl::Shader>(material.Shader(), stage(".vert"), stage(".frag"));
        gl::AssignStorageBlockBindings(shader->Id());
        return shader;
    }

    // The material's shader variant, compiled on first use (null, logged once, when it cannot be).
    gl::Shader* ShaderFor(const Material& material) {
        // Two caches in a row: an unchanged stamp returns the material's last shader at once, and
        // otherwise the key of shader name and keywords finds a program that other materials may
        // share. A new material starts with an empty variant here.
        ProceduralVariant& variant = materialVariants[&material];
        if (variant.stamp == material.VariantStamp()) {
            return variant.shader;
        }
        std::string key = material.Shader();
        for (const std::string& keyword : material.Keywords()) {
            key += " " + keyword;
        }
        auto found = proceduralShaders.find(key);
        if (found == proceduralShaders.end()) {
            std::unique_ptr<gl::Shader> shader;
            try {
                shader = CompileProcedural(material);
            } catch (const std::exception& error) {
                Log::Error("Cannot build the shader " + key + " of the material " + material.Name() + ": " +
                           error.what());
            }
            // A failed build is stored as null under its key, so neither the compile nor the log
            // message is repeated for that variant.
            found = proceduralShaders.emplace(key, std::move(shader)).first;
        }
        variant = {material.VariantStamp(), found->second.get()};
        return variant.shader;
    }

    // Draws the queued effects that this camera's mask and frustum let through. They have no
    // vertex attributes: the layout is empty, and their shaders work from the vertex and instance
    // numbers and the bound storage buffers.
    void DrawProcedurals(const Camera& camera, const glm::mat4& viewProjection) {
        const std::uint32_t mask = camera.CullingMask();
        for (const ProceduralDraw& draw : proceduralDraws) {
            // The length of the half extents is the radius of a sphere around the bounds: extents
            // (2, 1, 2) give 3.
            if (draw.material == nullptr || !InMask(mask, draw.layer) ||
                !view.SphereVisible(draw.boundsCenter, glm::length(draw.boundsExtents))) {
                continue;
            }
            gl::Shader* shader = ShaderFor(*draw.material);
            if (shader == nullptr) {
                continue;
            }
            device.UseShader(*shader);
            shader->Set("uViewProjection", viewProjection);
            shader->Set("uTime", static_cast<float>(Time::TimeSinceStart()));
            SetLightUniforms(*shader, camera);
            for (const auto& [name, value] : draw.material->Floats()) {
                shader->Set(name.c_str(), value);
            }
            for (const auto& [name, value] : draw.material->Vectors()) {
                shader->Set(name.c_str(), value);
            }
            for (const auto& [name, buffer] : draw.material->Buffers()) {
                if (buffer != nullptr) {
                    device.BindStorage(gl::StorageBlockBinding(shader->Id(), name.c_str()), *buffer);
                }
            }
            // Set for each draw and not once before the loop, so an effect does not depend on the
            // state left by what came before. Without culling, the winding of the generated
            // triangles does not matter.
            device.SetBlend(gl::BlendMode::Opaque);
            device.SetDepth(gl::DepthMode::ReadWrite);
            device.SetCull(gl::CullMode::None);
            device.UseLayout(emptyLayout);
            const gl::Primitive primitive = draw.topology == MeshTopology::Triangles
                                                ? gl::Primitive::Triangles
                                                : gl::Primitive::TriangleStrip;
            // With an argument buffer the counts are read from that buffer by the GPU, and the
            // draw's own vertexCount and instanceCount are not used.
            if (draw.arguments != nullptr) {
                device.DrawIndirect(primitive, *draw.arguments, draw.argumentsOffset);
            } else {
                device.Draw(primitive, 0, draw.vertexCount, draw.instanceCount);
            }
        }
        device.UseShader(meshShader);
    }

    void DrawBlobs(const glm::mat4& viewProjection) {
        if (blobs.empty()) {
            return;
        }
        blobBuffer.Upload(blobs.data(), blobs.size() * sizeof(BlobInstance));
        device.UseShader(blobShader);
        blobShader.Set("uViewProjection", viewProjection);
        device.SetBlend(gl::BlendMode::Alpha);
        device.SetDepth(gl::DepthMode::ReadOnly);
        device.SetCull(gl::CullMode::None);
        device.UseLayout(blobLayout);
        // Four strip vertices make one quad per shadow. All attributes are per instance, so the
        // shader can tell the corners apart only by the vertex number.
        device.Draw(gl::Primitive::TriangleStrip, 0, 4, static_cast<int>(blobs.size()));
        device.UseShader(meshShader);
    }

    // Collects the particles of all systems on the camera's layers into one instanced draw of
    // quads. Systems are not asked whether they play, because a stopped one may still have live
    // particles.
    void DrawParticles(const Camera& camera, const glm::mat4& viewProjection) {
        particles.clear();
        const std::uint32_t mask = camera.CullingMask();
        for (const ParticleSystem* system : RenderScene::Of(host).ParticleSystems()) {
            if (!InMask(mask, system->GetSceneObject().Layer())) {
                continue;
            }
            for (const Particle& particle : system->Particles()) {
                particles.push_back(
                    {glm::vec4(particle.position, system->SizeOf(particle)), system->ColorOf(particle)});
            }
        }
        // Added up over cameras, so a particle drawn by two of them counts twice.
        stats.particles += static_cast<int>(particles.size());
        if (particles.empty()) {
            return;
        }
        particleBuffer.Upload(particles.data(), particles.size() * sizeof(ParticleInstance));
        device.UseShader(particleShader);
        particleShader.Set("uViewProjection", viewProjection);
        // The camera's right and up axes let the shader spread each quad so that it faces the
        // camera.
        particleShader.Set("uCameraRight", camera.GetTransform().Right());
        particleShader.Set("uCameraUp", camera.GetTransform().Up());
        device.SetBlend(gl::BlendMode::Alpha);
        device.SetDepth(gl::DepthMode::ReadOnly);
        device.SetCull(gl::CullMode::None);
        device.UseLayout(particleLayout);
        device.Draw(gl::Primitive::TriangleStrip, 0, 4, static_cast<int>(particles.size()));
    }

    // Builds every trail as a ribbon of triangles turned towards the camera, which is why the
    // vertices are made again for each camera. Trails with fewer than two points have no direction
    // and are skipped.
    void DrawTrails(const Camera& camera, const glm::mat4& viewProjection) {
        trailVertices.clear();
        const std::uint32_t mask = camera.CullingMask();
        const glm::vec3 eye = camera.GetTransform().Position();
        const double now = Time::TimeSinceStart();
        for (const TrailRenderer* trail : RenderScene::Of(host).TrailRenderers()) {
            const std::vector<TrailPoint>& points = trail->Points();
            if (points.size() < 2 || !InMask(mask, trail->GetSceneObject().Layer())) {
                continue;
            }
            // Gives the two border points and the colour of the ribbon at point i. The direction
            // comes from the segment before the point, or from the first segment for point 0. It
            // runs from the lower index to the higher in both cases, so left and right do not swap
            // along the trail.
            const auto edge = [&](std::size_t i, glm::vec3& left, glm::vec3& right, glm::vec4& color) {
                const std::size_t a = i == 0 ? 0 : i - 1;
                const std::size_t b = i == 0 ? 1 : i;
                glm::vec3 along = points[b].position - points[a].position;
                // Two points in the same place give no direction, so a fixed one stands in for it.
                if (glm::dot(along, along) < 1e-12f) {
                    along = glm::vec3(0.0f, 0.0f, 1.0f);
                }
                // The cross product is at right angles to both the trail and the line of sight,
                // which turns the ribbon's flat side to the eye. It is zero when the eye looks
                // straight along the trail; the fallback below then avoids a division by zero.
                glm::vec3 side = glm::cross(along, points[i].position - eye);
                const float length = glm::length(side);
                side = length > 0.0f ? side / length : glm::vec3(1.0f, 0.0f, 0.0f);
                // t runs from 0 at the head (newest) to 1 at the tail (about to fade).
                const float t =
                    std::clamp(static_cast<float>((now - points[i].time) / trail->Time()), 0.0f, 1.0f);
                const float width = trail->StartWidth() + (trail->EndWidth() - trail->StartWidth()) * t;
                color = trail->StartColor() + (trail->EndColor() - trail->StartColor()) * t;
                left = points[i].position - side * (width * 0.5f);
                right = points[i].position + side * (width * 0.5f);
            };
            glm::vec3 previousLeft, previousRight;
            glm::vec4 previousColor;
            edge(0, previousLeft, previousRight, previousColor);
            for (std::size_t i = 1; i < points.size(); ++i) {
                glm::vec3 left, right;
                glm::vec4 color;
                edge(i, left, right, color);
                // Two triangles per segment, so a trail of 4 points adds 18 vertices. Separate
                // triangles let all trails share one draw call without a strip joining the end of
                // one to the start of the next.
                trailVertices.insert(trailVertices.end(), {{previousLeft, previousColor},
                                                           {previousRight, previousColor},
                                                           {right, color},
                                                           {previousLeft, previousColor},
                                                           {right, color},
                                                           {left, color}});
                previousLeft = left;
                previousRight = right;
                previousColor = color;
            }
        }
        if (trailVertices.empty()) {
            return;
        }
        trailBuffer.Upload(trailVertices.data(), trailVertices.size() * sizeof(TrailVertex));
        device.UseShader(trailShader);
        trailShader.Set("uViewProjection", viewProjection);
        device.SetBlend(gl::BlendMode::Alpha);
        device.SetDepth(gl::DepthMode::ReadOnly);
        device.SetCull(gl::CullMode::None);
        device.UseLayout(trailLayout);
        device.Draw(gl::Primitive::Triangles, 0, static_cast<int>(trailVertices.size()));
    }

    // Draws one camera into its texture or, without one, into the main target. A target without
    // area, such as a window of zero height, is left alone, which also avoids dividing by zero for
    // the aspect ratio.
    void DrawCamera(Camera& camera) {
        RenderTexture* texture = camera.TargetTexture();
        gl::Framebuffer* target = texture != nullptr ? &texture->Target() : offscreen.get();
        const int width = target != nullptr ? target->Width() : Width();
        const int height = target != nullptr ? target->Height() : Height();
        if (width <= 0 || height <= 0) {
            return;
        }
        device.BindTarget(target, width, height);
        switch (camera.ClearFlags()) {
        case CameraClearFlags::SolidColor: {
            const glm::vec4 background = camera.BackgroundColor();
            device.Clear(&background, true);
            break;
        }
        case CameraClearFlags::Depth:
            device.Clear(nullptr, true);
            break;
        case CameraClearFlags::Nothing:
            break;
        }
        const glm::mat4 viewProjection =
            camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) *
            camera.ViewMatrix();
        view.eye = camera.GetTransform().Position();
        view.forward = camera.GetTransform().Forward();
        view.tanHalfFov = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
        view.halfHeightPixels = static_cast<float>(height) * 0.5f;
        view.SetFrustum(viewProjection);
        Gather(camera);
        DrawMeshes(camera, viewProjection);
        DrawTrails(camera, viewProjection);
        DrawParticles(camera, viewProjection);
        // Raised while the camera's target is still bound and before the resolve, so what a
        // listener draws there becomes part of the texture.
        cameraRendered.Invoke(camera);
        if (texture != nullptr) {
            texture->Target().Resolve();
        }
        ++stats.cameras;
    }

    // Draws one frame. The frame number goes up first, because batches and model counters compare
    // themselves with it, and the statistics are reset before anything is counted.
    void Render() {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        ++frame;
        device.ResetStats();
        // Also clears levelsMade, so levels made by PrepareLevels between two frames do not show
        // up in the next frame's numbers.
        stats = {};
        gpuTimer.Begin();

        // A copy, since the scene's list has no order of its own and its components remember their
        // places in it. Lower depth draws first; equal depths go by instance id, so the result
        // does not change with the order of enabling.
        cameras = RenderScene::Of(host).Cameras();
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            return a->Depth() != b->Depth() ? a->Depth() < b->Depth() : a->InstanceId() < b->InstanceId();
        });
        BindMain();
        // Cleared here unless the first camera draws to the main target and clears it with its own
        // colour. Otherwise the picture and depth of the last frame would remain under cameras
        // that clear less, or nothing.
        if (cameras.empty() || cameras.front()->TargetTexture() != nullptr ||
            cameras.front()->ClearFlags() != CameraClearFlags::SolidColor) {
            const glm::vec4 sky(0.53f, 0.75f, 0.92f, 1.0f);
            device.Clear(&sky, true);
        }
        // Cameras into textures first, so the screen's cameras can show what they drew.
        for (Camera* camera : cameras) {
            if (camera->TargetTexture() != nullptr) {
                DrawCamera(*camera);
            }
        }
        for (Camera* camera : cameras) {
            if (camera->TargetTexture() == nullptr) {
                DrawCamera(*camera);
            }
        }
        // The last camera may have left a texture bound; whatever draws after the scene should
        // land in the main target.
        BindMain();
        // Emptied after the last camera, because each camera goes through the whole queue.
        proceduralDraws.clear();
        gpuTimer.End();
        gl::Device::CheckErrors("while drawing the scene");

        const gl::DeviceStats& deviceStats = device.Stats();
        stats.drawCalls = deviceStats.drawCalls;
        stats.triangles = deviceStats.triangles;
        stats.stateChanges = deviceStats.stateChanges;
        stats.gpuMilliseconds = gpuTimer.LastMilliseconds();
        stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    Image Capture() {
        Image image;
        image.width = Width();
        image.height = Height();
        image.pixels =
            offscreen ? offscreen->ReadPixels() : gl::ReadDefaultFramebuffer(image.width, image.height);
        return image;
    }

    void FinishScreenshot() {
        if (screenshotPath.empty()) {
            return;
        }
        // Moving may leave any valid value behind, so the member is cleared explicitly. It happens
        // before the write, so a request is tried once, whether or not the file can be written.
        const std::string path = std::move(screenshotPath);
        screenshotPath.clear();
        if (WritePng(Capture(), path)) {
            Log::Info("Screenshot written to " + path);
        }
    }
};

// With an offscreen target or no window there is nothing to hook into, and EndOfFrame takes the
// screenshot instead.
Renderer::Renderer(Host& host, RendererOptions options) : impl(std::make_unique<Impl>(host, options)) {
    if (!impl->offscreen) {
        if (Window* window = host.GetSubsystem<Window>()) {
            // The window presents before later subsystems end their frame: capture just before it does.
            impl->presentToken = window->BeforePresent().Add([this] { impl->FinishScreenshot(); });
        }
    }
}

Renderer::~Renderer() {
    // The callback holds `this`, so it has to be removed before the renderer goes. The window is
    // looked up again because the host may no longer have it.
    if (impl->presentToken != 0) {
        if (Window* window = impl->host.GetSubsystem<Window>()) {
            window->BeforePresent().Remove(impl->presentToken);
        }
    }
}

void Renderer::Render() {
    impl->Render();
}

void Renderer::EndOfFrame() {
    // Does nothing when the window's callback has already taken the picture, since the path is
    // empty by then.
    impl->FinishScreenshot();
}

const RenderStats& Renderer::Stats() const {
    return impl->stats;
}

gl::Device& Renderer::Device() {
    return impl->device;
}

void Renderer::BindMainTarget() {
    impl->BindMain();
}

int Renderer::Width() const {
    return impl->Width();
}

int Renderer::Height() const {
    return impl->Height();
}

Image Renderer::Capture() {
    return impl->Capture();
}

void Renderer::RequestScreenshot(std::string path) {
    // Just notes the path. A second request before the picture is taken replaces the first.
    impl->screenshotPath = std::move(path);
}

Event<Camera&>& Renderer::CameraRendered() {
    return impl->cameraRendered;
}

void Renderer::DrawProcedural(const ProceduralDraw& draw) {
    // The queue is emptied at the end of Render, so an effect has to queue its draw again for each
    // frame in which it wants to be seen.
    impl->proceduralDraws.push_back(draw);
}

bool Renderer::ComputeSupported() {
    // The context is asked once and the answer kept, so the warning also appears once however
    // often effects ask.
    if (impl->computeSupport == 0) {
        impl->computeSupport = gl::ComputeSupported() ? 1 : -1;
        if (impl->computeSupport < 0) {
            Log::Warning(
                "This OpenGL context has no compute shaders (OpenGL 4.3 needed): the effects built on "
                "the graphics processor are off and draw nothing");
        }
    }
    return impl->computeSupport > 0;
}

// Takes the path without its extension and throws when there is no such file. It does not ask
// whether compute is supported; callers check ComputeSupported first.
std::unique_ptr<gl::ComputeShader> Renderer::CreateComputeShader(const std::string& path) {
    std::optional<std::string> source = Assets::LoadText(path + ".comp");
    if (!source) {
        throw IoError("No compute shader " + path + ".comp");
    }
    return std::make_unique<gl::ComputeShader>(path, *source);
}

// Loads the model if needed, so it may read files and upload to the GPU. The pointer stays good as
// long as the renderer, and it is null for a model that could not be loaded.
const Model* Renderer::GetModel(const std::string& path) {
    ModelEntry* entry = impl->FindModel(path);
    return entry != nullptr ? &entry->model : nullptr;
}

// Makes all coarser levels ahead of time, for instance while loading, so that the first crowded
// frame does not have to stop and simplify the mesh.
void Renderer::PrepareLevels(const std::string& path) {
    if (ModelEntry* entry = impl->FindModel(path)) {
        for (int lod = 1; lod < LodCount; ++lod) {
            impl->Level(*entry, lod);
        }
    }
}

// Writes an image of four bytes per pixel and returns false, with a log entry, when it cannot. The
// size must match exactly: 2 by 2 pixels need 16 bytes. The casts come before the multiplication
// so that a large image does not overflow an int.
bool WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error("Cannot write " + path + ": the image is empty");
        return false;
    }
    // The picture is opaque; the alpha left by blending would show through in viewers.
    std::vector<std::uint8_t> opaque = image.pixels;
    // Alpha is the fourth byte of a pixel, at 3, 7, 11 and so on. The change is made in a copy, so
    // the caller's image keeps its own alpha.
    for (std::size_t i = 3; i < opaque.size(); i += 4) {
        opaque[i] = 255;
    }
    // The last argument is the length of a row in bytes, with no padding between rows; the
    // function returns 0 on failure.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, opaque.data(), image.width * 4) == 0) {
        Log::Error("Cannot write the screenshot " + path);
        return false;
    }
    return true;
}

} // namespace engine
