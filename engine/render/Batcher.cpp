/*
 * Turns a frame's visible mesh renderers into instanced draws, one per pair of mesh and material.
 * Gather runs first: it culls, chooses levels of detail within a triangle budget and sorts
 * instances into batches. DrawOpaque and DrawTransparent then order and draw the batches it
 * listed. DrawOpaque also sends the camera and light to both shaders, and DrawTransparent relies
 * on those values, so it comes second with the same view. Batches outlive a gather to keep their
 * buffers and layouts, and a running gather number tells which ones hold current instances.
 */
#include "engine/render/Batcher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLight.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/VertexLayout.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// The world matrix travels as the three rows of its affine part (the fourth is always 0 0 0 1).
struct Instance {
    std::array<glm::vec4, 3> rows;
    glm::vec4 tint;
    glm::vec4 flash;

    // GLM indexes by column first, so each row picks one element from all four columns. The
    // translation in column 3 ends up in the rows' w, which is where Position finds it: a move by
    // (5, 0, 2) gives w values 5, 0 and 2.
    Instance(const glm::mat4& model, const glm::vec4& tintValue, const glm::vec4& flashValue)
        : rows{glm::vec4(model[0][0], model[1][0], model[2][0], model[3][0]),
               glm::vec4(model[0][1], model[1][1], model[2][1], model[3][1]),
               glm::vec4(model[0][2], model[1][2], model[2][2], model[3][2])},
          tint(tintValue), flash(flashValue) {}

    glm::vec3 Position() const { return {rows[0].w, rows[1].w, rows[2].w}; }
};

} // namespace

// Everything needed for one instanced draw. It holds plain pointers to its mesh and material,
// whose addresses are also its key, so both must stay in place while the batch is in use.
struct Batcher::Batch {
    const GpuPrimitive* mesh = nullptr;
    const MeshMaterial* material = nullptr;
    // Lit per vertex: a coarser level of detail (small on screen), or a material that asks for it.
    bool vertexLit = false;
    std::vector<Instance> instances;
    gl::Buffer instanceBuffer{gl::BufferKind::Vertex, gl::BufferUsage::Stream};
    gl::VertexLayout layout;
    // The gather that last listed this batch; BatchFor compares it with the current number to spot
    // leftover instances.
    std::int64_t gather = -1;
    // View depth of the farthest instance, set and used only while drawing transparent batches.
    float farthest = 0.0f;
};

std::size_t Batcher::BatchKeyHash::operator()(const BatchKey& key) const {
    // Multiplying one address makes the order of the pair matter: 2 and 3 give 65, 3 and 2 give
    // 95. Two keys with the same hash cost only time, as the map still compares the keys.
    const auto a = reinterpret_cast<std::uintptr_t>(key.mesh);
    const auto b = reinterpret_cast<std::uintptr_t>(key.material);
    return std::hash<std::uintptr_t>{}(a * 31u + b);
}

Batcher::Batcher(gl::Device& device, ModelCache& models, MaterialCache& materials, RenderStats& stats)
    : device(device), models(models), materials(materials), stats(stats) {}

// Defined here because destroying the owned batches needs the full Batch type, which only this
// file has.
Batcher::~Batcher() = default;

void Batcher::Gather(const RenderView& view, const std::vector<MeshRenderer*>& renderers,
                     std::int64_t frame) {
    // A new number marks the instances of every existing batch as old without visiting the
    // batches.
    ++gathers;
    opaque.clear();
    transparent.clear();
    candidates.clear();
    lodChoices.clear();
    std::int64_t triangles = 0;
    for (const MeshRenderer* renderer : renderers) {
        const SceneObject& object = renderer->GetSceneObject();
        if (!renderer->Visible() || !view.Shows(object.Layer())) {
            continue;
        }
        CachedModel* entry = models.Find(renderer->Model());
        if (entry == nullptr) {
            continue;
        }
        const Transform& transform = object.GetTransform();
        const glm::mat4 world = transform.LocalToWorldMatrix();
        // Mirrored objects have negative scales, hence the absolute value. The largest axis then
        // makes the sphere cover an unevenly scaled model: (1, -2, 0.5) gives 2.
        const glm::vec3 scale = glm::abs(transform.LossyScale());
        const float maxScale = std::max({scale.x, scale.y, scale.z});
        const glm::vec3 center(world * glm::vec4((entry->boundsMin + entry->boundsMax) * 0.5f, 1.0f));
        // Animated parts may swing past the rest pose's bounds: some slack.
        if (!view.SphereVisible(center, entry->radius * maxScale * 1.3f)) {
            continue;
        }
        entry->CountInstance(frame);
        // Measured without the culling slack, so the level of detail follows the model's real
        // bounds.
        const float pixels = view.ScreenRadius(center, entry->radius * maxScale);
        const int lod = entry->LevelFor(pixels);
        triangles += models.LevelTriangles(*entry, lod);
        candidates.push_back({renderer, entry, world});
        // Pushed in step with the candidates, so an index means the same renderer in both lists;
        // the triangle callback and the last loop depend on that.
        lodChoices.push_back({pixels, lod, entry->Coarsens() ? LodCount - 1 : 0});
    }
    const auto trianglesAt = [this](std::size_t i, int lod) {
        return models.LevelTriangles(*candidates[i].model, lod);
    };
    // Needs the total over all visible models, which is why instances are added in a second pass,
    // once the levels in lodChoices are settled.
    FitTriangleBudget(lodChoices, triangles, RenderTriangleBudget, trianglesAt, budgetOrder);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        AddInstances(candidates[i], lodChoices[i].lod);
    }
}

// The candidate's nodes as instances in the batches of their meshes and materials.
void Batcher::AddInstances(const Candidate& candidate, int lod) {
    const MeshRenderer& renderer = *candidate.renderer;
    CachedModel& entry = *candidate.model;
    const std::vector<std::unique_ptr<GpuPrimitive>>& meshes = models.Level(entry, lod);
    const float flash = renderer.FlashAmount();
    // The fourth component is the flash strength, scaled by the colour's own alpha: an amount of
    // 0.5 with alpha 0.5 gives 0.25.
    const glm::vec4 flashValue(glm::vec3(renderer.FlashColor()), flash * renderer.FlashColor().a);
    const std::vector<glm::mat4>& nodes = models.PoseFor(entry, renderer.GetSceneObject());
    // A material named on the renderer replaces those of all its primitives; with an empty name
    // each primitive looks up its own.
    const MeshMaterial* overrideMaterial =
        renderer.Material().empty() ? nullptr : &materials.Find(renderer.Material());
    for (int node : entry.drawNodes) {
        // The node's pose applies first and the object's world matrix second; swapping the factors
        // would move parts in the wrong space.
        const glm::mat4 matrix = candidate.world * nodes[static_cast<std::size_t>(node)];
        for (int primitive : entry.model.nodes[static_cast<std::size_t>(node)].primitives) {
            const auto index = static_cast<std::size_t>(primitive);
            // A coarser level may leave a primitive's small pieces out, all of them.
            if (meshes[index]->indexCount == 0) {
                continue;
            }
            const MeshMaterial& material = overrideMaterial != nullptr
                                               ? *overrideMaterial
                                               : materials.Find(entry.model.primitives[index].material);
            BatchFor(*meshes[index], material, lod)
                .instances.push_back({matrix, renderer.Tint(), flashValue});
        }
    }
}

// Finds or builds the batch of a mesh and material and makes it ready for this gather. The buffers
// and layout are set up only on first use; the caller then appends its instance.
Batcher::Batch& Batcher::BatchFor(const GpuPrimitive& mesh, const MeshMaterial& material, int lod) {
    std::unique_ptr<Batch>& slot = batches[BatchKey{&mesh, &material}];
    if (!slot) {
        slot = std::make_unique<Batch>();
        slot->mesh = &mesh;
        slot->material = &material;
        // A mesh is one level of detail, so the batch's lighting never changes.
        slot->vertexLit = lod > 0 || material.vertexLighting;
        gl::VertexLayout& layout = slot->layout;
        layout.SetAttribute(mesh.vertices, {.location = 0, .components = 3, .stride = sizeof(MeshVertex)});
        layout.SetAttribute(mesh.vertices, {.location = 1,
                                            .components = 3,
                                            .stride = sizeof(MeshVertex),
                                            .offset = offsetof(MeshVertex, normal)});
        layout.SetAttribute(mesh.vertices, {.location = 2,
                                            .components = 4,
                                            .stride = sizeof(MeshVertex),
                                            .offset = offsetof(MeshVertex, color)});
        // The matrix rows take locations 3, 4 and 5. A divisor of 1 moves these attributes on once
        // per instance, while the mesh's own advance per vertex.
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
    // The first request in a gather empties the batch and lists it; later ones just append, so it
    // is listed once. A batch nobody requests keeps its old instances but is in neither list, so
    // it is not drawn.
    if (batch.gather != gathers) {
        batch.gather = gathers;
        batch.instances.clear();
        (material.kind == ShaderKind::Transparent ? transparent : opaque).push_back(&batch);
    }
    return batch;
}

void Batcher::DrawBatch(Batch& batch, MeshState& current) {
    const gl::Shader& shader = batch.vertexLit ? vertexLitShader : meshShader;
    if (current.shader != &shader) {
        // Uniforms belong to a program, so a change of shader forgets the material and forces its
        // values to be sent again.
        current = {&shader, nullptr};
        device.UseShader(shader);
    }
    const MeshMaterial& material = *batch.material;
    if (current.material != &material) {
        current.material = &material;
        shader.Set("uMaterialColor", material.color);
        shader.Set("uSpecular", material.specular);
        shader.Set("uShininess", material.shininess);
        shader.Set("uRim", material.rim);
        shader.Set("uUnlit", material.kind == ShaderKind::Unlit ? 1 : 0);
    }
    // Copies the instances in their present order, so any sorting has to be finished before this.
    batch.instanceBuffer.Upload(batch.instances.data(), batch.instances.size() * sizeof(Instance));
    device.UseLayout(batch.layout);
    device.DrawIndexed(gl::Primitive::Triangles, batch.mesh->indexCount, gl::IndexType::UnsignedInt, 0,
                       static_cast<int>(batch.instances.size()));
    ++stats.batches;
    stats.instances += static_cast<int>(batch.instances.size());
}

void Batcher::DrawOpaque(const RenderView& view, const SceneLight& light) {
    // Both programs are prepared even if no opaque batch uses them, because DrawTransparent sets
    // neither the camera nor the light.
    for (const gl::Shader* shader : {&vertexLitShader, &meshShader}) {
        device.UseShader(*shader);
        shader->Set("uViewProjection", view.viewProjection);
        light.Apply(*shader, view.eye);
    }
    // Grouped by program, then by material, so each changes once.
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
    const auto depthOf = [&](const Instance& instance) {
        // Depth along the view direction, not straight-line distance: with the eye at the origin
        // looking down +z, an instance at (3, 0, 10) has depth 10.
        return glm::dot(instance.Position() - view.eye, view.forward);
    };
    MeshState current;
    for (Batch* batch : opaque) {
        // Near to far, so the depth test spares the shading of what is hidden.
        std::sort(batch->instances.begin(), batch->instances.end(),
                  [&](const Instance& a, const Instance& b) { return depthOf(a) < depthOf(b); });
        DrawBatch(*batch, current);
    }
}

void Batcher::DrawTransparent(const RenderView& view) {
    if (transparent.empty()) {
        return;
    }
    const auto depthOf = [&](const Instance& instance) {
        return glm::dot(instance.Position() - view.eye, view.forward);
    };
    for (Batch* batch : transparent) {
        // Far to near, because blending lays each surface over what is already drawn.
        std::sort(batch->instances.begin(), batch->instances.end(),
                  [&](const Instance& a, const Instance& b) { return depthOf(a) > depthOf(b); });
        // After that sort the front instance is the farthest. It exists because a batch is listed
        // only when an instance is about to be added.
        batch->farthest = depthOf(batch->instances.front());
    }
    // Batches are ordered whole, by their farthest instance: one with depths 20 and 5 is drawn
    // before one with depth 10.
    std::sort(transparent.begin(), transparent.end(),
              [](const Batch* a, const Batch* b) { return a->farthest > b->farthest; });
    device.SetBlend(gl::BlendMode::Alpha);
    // Opaque surfaces still hide what lies behind them, but transparent ones write no depth and so
    // do not cut each other out.
    device.SetDepth(gl::DepthMode::ReadOnly);
    // Both sides of a surface are drawn, since its back can be seen through the front.
    device.SetCull(gl::CullMode::None);
    MeshState current;
    for (Batch* batch : transparent) {
        DrawBatch(*batch, current);
    }
}

} // namespace engine
