#pragma once

#include "engine/render/LodBudget.h"
#include "engine/render/Model.h"
#include "engine/render/gl/Buffer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;
struct RenderStats;

/// The GPU mesh of one model primitive at one level of detail.
struct GpuPrimitive {
    gl::Buffer vertices{gl::BufferKind::Vertex, gl::BufferUsage::Static};
    gl::Buffer indices{gl::BufferKind::Index, gl::BufferUsage::Static};
    int indexCount = 0;
};

/// Below this radius on screen, in pixels, an instance uses the next coarser level; the last two levels are
/// only for a frame over its triangle budget.
inline constexpr std::array<float, LodCount> LodMinRadiusPixels = {100.0f, 60.0f, 0.0f, 0.0f, 0.0f};
/// Models with fewer triangles than this, or seen fewer times in a frame (the hero), are drawn as made.
inline constexpr std::int64_t LodMinTriangles = 600;
inline constexpr int LodMinInstances = 6;

/// A model as the renderer holds it: on the GPU, level by level, with what choosing a level needs.
struct CachedModel {
    Model model;
    bool loaded = false;
    /// Per level, one GPU mesh per model primitive; coarser levels are made on first use.
    std::array<std::vector<std::unique_ptr<GpuPrimitive>>, LodCount> lods;
    std::array<std::int64_t, LodCount> lodTriangles{};
    std::int64_t triangles = 0;
    float radius = 0.0f;
    /// Instances in view last frame and so far this frame: a model seen only a few times keeps its detail.
    int instancesLastFrame = 0;
    int instancesThisFrame = 0;
    std::int64_t countedFrame = -1;
    std::vector<glm::mat4> restPose;
    /// Nodes that draw something, so instances skip the empty ones.
    std::vector<int> drawNodes;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    /// The model as read on a worker thread (`ModelCache::PrepareLevels`), taken in when first looked for.
    std::future<Model> modelBeingRead;
    /// The coarser levels (index 1 on) being made on a worker thread, taken in when first needed. Last, so
    /// it is destroyed first: that waits for the worker, which may read `model`.
    std::future<std::array<std::vector<MeshData>, LodCount>> levelsBeingMade;

    // Inline: each runs for every instance in view, every frame.

    /// Counts an instance in view in `frame`.
    void CountInstance(std::int64_t frame) {
        if (countedFrame != frame) {
            instancesLastFrame = countedFrame == frame - 1 ? instancesThisFrame : 0;
            instancesThisFrame = 0;
            countedFrame = frame;
        }
        ++instancesThisFrame;
    }
    /// Whether its instances may draw coarser levels: enough triangles, and seen often enough last frame.
    bool Coarsens() const { return triangles >= LodMinTriangles && instancesLastFrame >= LodMinInstances; }
    /// The level an instance needs for its radius on screen, before the frame's triangle budget.
    int LevelFor(float pixels) const {
        if (!Coarsens()) {
            return 0;
        }
        int lod = 0;
        while (pixels < LodMinRadiusPixels[static_cast<std::size_t>(lod)]) {
            ++lod;
        }
        return lod;
    }
};

/// The models the renderer has loaded (glTF files and built-in shapes), on the GPU, with their coarser
/// levels of detail made when first needed (counted in `RenderStats::levelsMade`).
class ModelCache {
public:
    explicit ModelCache(RenderStats& stats);
    ModelCache(const ModelCache&) = delete;
    ModelCache& operator=(const ModelCache&) = delete;

    /// The model at `path`, loaded on first use; null when it cannot be (logged once).
    CachedModel* Find(const std::string& path);
    /// The GPU meshes of a level (one per primitive), made when first asked for.
    const std::vector<std::unique_ptr<GpuPrimitive>>& Level(CachedModel& model, int lod);
    /// Triangles one instance draws at a level (made when first asked for).
    std::int64_t LevelTriangles(CachedModel& model, int lod);
    /// Starts making every coarser level of the model at `path` on a worker thread, which also reads the
    /// model when it is not loaded yet; the first look for the model takes it in, the first frame that
    /// needs a coarser level takes them all in (each waiting for the worker if it is not done).
    void PrepareLevels(const std::string& path);
    /// The node matrices of `model` for `object`: its animator's clip of the playing state's name, or the
    /// rest pose. Valid until the next call.
    const std::vector<glm::mat4>& PoseFor(const CachedModel& model, const SceneObject& object);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    RenderStats& stats;
    std::unordered_map<std::string, std::unique_ptr<CachedModel>, NameHash, std::equal_to<>> models;
    std::vector<glm::mat4> pose;
};

} // namespace engine
