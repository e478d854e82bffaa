/*
 * Keeps models by path, uploads their meshes to the GPU and gives each a set of coarser levels,
 * either made ahead on a worker or on the spot when first asked for. Find loads a model, or takes
 * in the one a worker has read, and runs Upload on it before handing it out. Level does the same
 * for the coarser levels, waiting on the worker's future if there is one. Workers touch only plain
 * model data; every buffer upload happens on the thread that calls the cache, which has to be the
 * GL thread.
 */
#include "engine/render/ModelCache.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/MeshSimplifier.h"
#include "engine/render/RenderStats.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <future>
#include <optional>
#include <type_traits>

#include <glm/geometric.hpp>

namespace engine {

namespace {

std::unique_ptr<GpuPrimitive> UploadMesh(const MeshData& mesh) {
    auto gpu = std::make_unique<GpuPrimitive>();
    gpu->vertices.Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex));
    gpu->indices.Upload(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    gpu->indexCount = static_cast<int>(mesh.indices.size());
    return gpu;
}

// Fills everything derived from the model: level 0, the triangle counts, the rest pose, the
// drawing nodes and the bounds. It appends to the lists, so it must run just once per entry, after
// the model is in place and before MakeLevel reads the bounds or AddLevel reads drawNodes.
void Upload(CachedModel& entry) {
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
    // Half the diagonal of the box, so a sphere round its centre encloses it: a box of 2 by 4 by 4
    // has a diagonal of 6 and a radius of 3.
    entry.radius = 0.5f * glm::length(entry.boundsMax - entry.boundsMin);
}

using Levels = std::array<std::vector<MeshData>, LodCount>;

/// `work` on a worker thread of its own. The browser build has no threads: there the work is done at once
/// and its future is ready (a deferred one would never run before the model it reads is asked for).
template <typename Work> std::future<std::invoke_result_t<Work&>> OnWorker(Work work) {
#ifdef __EMSCRIPTEN__
    // An exception thrown by the work is kept in the future and rethrown by get(), just as
    // std::async does in the other branch. The work is moved, not copied, because one caller's
    // lambda owns a std::promise.
    std::packaged_task<std::invoke_result_t<Work&>()> task(std::move(work));
    std::future<std::invoke_result_t<Work&>> result = task.get_future();
    task();
    return result;
#else
    return std::async(std::launch::async, std::move(work));
#endif
}

/// The meshes of a coarser level, one per primitive; reads only the model and its bounds, so any thread
/// may make it.
std::vector<MeshData> MakeLevel(const Model& model, glm::vec3 boundsMin, glm::vec3 boundsMax, int lod) {
    const glm::vec3 extent = boundsMax - boundsMin;
    // Goals are shares of the longest side, so one table suits models of any scale: an error of
    // 0.01 on a model 50 units long lets the surface move 0.5. The piece share is already relative
    // and passes through unscaled.
    const float size = std::max({extent.x, extent.y, extent.z});
    const LodGoal& goal = LodGoals[static_cast<std::size_t>(lod)];
    return MeshSimplifier::SimplifyModel(
        model, {goal.error * size, goal.smallestPiece * size, goal.pieceShare}, goal.maxTriangles);
}

/// Every coarser level (index 1 on).
Levels MakeLevels(const Model& model, glm::vec3 boundsMin, glm::vec3 boundsMax) {
    Levels made;
    for (int lod = 1; lod < LodCount; ++lod) {
        made[static_cast<std::size_t>(lod)] = MakeLevel(model, boundsMin, boundsMax, lod);
    }
    return made;
}

/// Uploads the meshes of a level and counts the triangles one instance draws there.
void AddLevel(CachedModel& entry, int lod, const std::vector<MeshData>& meshes) {
    std::vector<std::unique_ptr<GpuPrimitive>>& level = entry.lods[static_cast<std::size_t>(lod)];
    for (const MeshData& mesh : meshes) {
        level.push_back(UploadMesh(mesh));
    }
    // Counted per node, not per mesh: a primitive of 300 indices drawn by three nodes adds 100
    // three times. The sum adds to what is there, so a level must be added only once.
    std::int64_t& triangles = entry.lodTriangles[static_cast<std::size_t>(lod)];
    for (const int node : entry.drawNodes) {
        for (const int primitive : entry.model.nodes[static_cast<std::size_t>(node)].primitives) {
            triangles += level[static_cast<std::size_t>(primitive)]->indexCount / 3;
        }
    }
}

// Walks from the object up to the root and stops at the first animator. If that one is inactive
// the answer is null, and animators further up are not tried.
Animator* AnimatorOf(const SceneObject& object) {
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (auto* animator = at->GetSceneObject().GetComponent<Animator>()) {
            return animator->IsActiveAndEnabled() ? animator : nullptr;
        }
    }
    return nullptr;
}

} // namespace

ModelCache::ModelCache(RenderStats& stats) : stats(stats) {}

CachedModel* ModelCache::Find(const std::string& path) {
    if (auto found = models.find(std::string_view(path)); found != models.end()) {
        CachedModel& entry = *found->second;
        // get() leaves the future invalid, so this branch runs once per entry, blocking until the
        // read is done. After a failed read the entry stays unloaded, and later calls return null
        // without logging again.
        if (entry.modelBeingRead.valid()) {
            try {
                entry.model = entry.modelBeingRead.get();
                entry.loaded = true;
            } catch (const std::exception& error) {
                Log::Error("Cannot load the model " + path + ": " + error.what());
            }
            if (entry.loaded) {
                Upload(entry);
            }
        }
        return entry.loaded ? &entry : nullptr;
    }
    auto entry = std::make_unique<CachedModel>();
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
    CachedModel* result = entry->loaded ? entry.get() : nullptr;
    // Failed loads are stored too, so the file is not tried again. Entries are held by pointer, so
    // their addresses survive a rehash of the map; PrepareLevels' worker and callers of Find rely
    // on that.
    models.emplace(path, std::move(entry));
    return result;
}

const std::vector<std::unique_ptr<GpuPrimitive>>& ModelCache::Level(CachedModel& entry, int lod) {
    std::vector<std::unique_ptr<GpuPrimitive>>& level = entry.lods[static_cast<std::size_t>(lod)];
    if (!level.empty()) {
        return level;
    }
    if (entry.levelsBeingMade.valid()) {
        const Levels made = entry.levelsBeingMade.get();
        for (int coarser = 1; coarser < LodCount; ++coarser) {
            // Levels already made on demand are skipped, otherwise their meshes and triangle
            // counts would be added twice.
            if (entry.lods[static_cast<std::size_t>(coarser)].empty()) {
                AddLevel(entry, coarser, made[static_cast<std::size_t>(coarser)]);
            }
        }
    }
    // Reached still empty when no worker was started for this entry, for example; the level is
    // then simplified on the calling thread, which holds up the frame.
    if (level.empty()) {
        ++stats.levelsMade;
        AddLevel(entry, lod, MakeLevel(entry.model, entry.boundsMin, entry.boundsMax, lod));
    }
    return level;
}

std::int64_t ModelCache::LevelTriangles(CachedModel& entry, int lod) {
    Level(entry, lod);
    return entry.lodTriangles[static_cast<std::size_t>(lod)];
}

void ModelCache::PrepareLevels(const std::string& path) {
    if (!models.contains(std::string_view(path)) && !MeshShapes::ForName(path)) {
        if (std::optional<std::filesystem::path> file = Assets::Resolve(path)) {
            // Read on the worker too; a copy of the model as read comes back first, for drawing.
            auto entry = std::make_unique<CachedModel>();
            std::promise<Model> read;
            // Two futures come from one worker: this one is ready once the file is read, so Find
            // need not wait for the slower simplifying.
            entry->modelBeingRead = read.get_future();
            entry->levelsBeingMade = OnWorker([file = *file, read = std::move(read)]() mutable {
                Model model;
                try {
                    model = GltfLoader::Load(file);
                } catch (...) {
                    // Hands the failure to Find, which logs it when it calls get() on the model's
                    // future.
                    read.set_exception(std::current_exception());
                    return Levels{};
                }
                // Passes on a copy, since the worker goes on reading its own model while the other
                // thread takes this one.
                read.set_value(model);
                glm::vec3 boundsMin;
                glm::vec3 boundsMax;
                model.Bounds(boundsMin, boundsMax);
                return MakeLevels(model, boundsMin, boundsMax);
            });
            models.emplace(path, std::move(entry));
            return;
        }
    }
    // Shapes, unresolved paths and models already known come here. If a worker is still reading
    // the model, Find waits for that read.
    CachedModel* entry = Find(path);
    if (entry == nullptr || entry->levelsBeingMade.valid() || !entry->lods[LodCount - 1].empty()) {
        return;
    }
    // The simplifier is pure work on the model as loaded; only the upload needs the GL thread.
    entry->levelsBeingMade =
        OnWorker([entry] { return MakeLevels(entry->model, entry->boundsMin, entry->boundsMax); });
}

const std::vector<glm::mat4>& ModelCache::PoseFor(const CachedModel& entry, const SceneObject& object) {
    if (entry.model.clips.empty()) {
        return entry.restPose;
    }
    const Animator* animator = AnimatorOf(object);
    if (animator == nullptr) {
        return entry.restPose;
    }
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    const AnimationClip* clip = info.name.empty() ? nullptr : entry.model.FindClip(info.name);
    // A clip without length cannot be wrapped, as fmod by zero gives NaN.
    if (clip == nullptr || clip->duration <= 0.0f) {
        return entry.restPose;
    }
    const float seconds = info.normalizedTime * info.length;
    // With a normalized time of 2.25 and a length of 2 there are 4.5 seconds; on a clip of 2
    // seconds a loop shows 0.5, while a state that does not loop holds the end at 2.
    const float time = info.loop ? std::fmod(seconds, clip->duration) : std::min(seconds, clip->duration);
    entry.model.Pose(clip, time, pose);
    return pose;
}

} // namespace engine
