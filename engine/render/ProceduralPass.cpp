/*
 * Draws geometry that comes from shaders and storage buffers instead of vertex buffers. Queued
 * draws stay until Clear, so AddShadows and Draw can both go through the same list, for more than
 * one view. Draw gets each shader from ShaderFor, which builds a variant per shader name and
 * keyword set and shares it between materials.
 */
#include "engine/render/ProceduralPass.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadows.h"
#include "engine/render/Material.h"
#include "engine/render/RenderView.h"
#include "engine/render/SceneLight.h"
#include "engine/render/gl/ComputeShader.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/Shader.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

std::unique_ptr<gl::Shader> Compile(const Material& material) {
    std::string header = "#version 430 core\n";
    for (const std::string& keyword : material.Keywords()) {
        header += "#define " + keyword + " 1\n";
    }
    // The version directive has to come first, so stage files must not carry their own. Resetting
    // the line count makes compile errors point at lines of the stage file and not of the joined
    // text.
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

} // namespace

ProceduralPass::ProceduralPass(gl::Device& device) : device(device) {}

ProceduralPass::~ProceduralPass() = default;

void ProceduralPass::Queue(const ProceduralDraw& draw) {
    draws.push_back(draw);
}

void ProceduralPass::Clear() {
    draws.clear();
}

// Tests only the layer: a box outside the view is still passed on.
void ProceduralPass::AddShadows(const RenderView& view, BlobShadows& shadows) const {
    for (const ProceduralDraw& draw : draws) {
        if (draw.castShadows && view.Shows(draw.layer)) {
            shadows.AddBox(draw.boundsCenter, draw.boundsExtents);
        }
    }
}

gl::Shader* ProceduralPass::ShaderFor(const Material& material) {
    Variant& variant = variants[&material];
    // The quick path for each draw: while the material's stamp is unchanged, no key is built and
    // no string is looked up.
    if (variant.stamp == material.VariantStamp()) {
        return variant.shader;
    }
    // Shader "grass" with keywords A and B gives "grass A B". The order of the keywords counts.
    std::string key = material.Shader();
    for (const std::string& keyword : material.Keywords()) {
        key += " " + keyword;
    }
    auto found = shaders.find(key);
    if (found == shaders.end()) {
        std::unique_ptr<gl::Shader> shader;
        try {
            shader = Compile(material);
        } catch (const std::exception& error) {
            Log::Error("Cannot build the shader " + key + " of the material " + material.Name() + ": " +
                       error.what());
        }
        // A failed build is stored as null, so it is logged once per key and Draw skips its draws
        // from then on.
        found = shaders.emplace(key, std::move(shader)).first;
    }
    variant = {material.VariantStamp(), found->second.get()};
    return variant.shader;
}

void ProceduralPass::Draw(const RenderView& view, const SceneLight& light) {
    for (const ProceduralDraw& draw : draws) {
        // The length of the extents serves as the radius of a sphere round the box: extents of 2,
        // 3 and 6 give 7.
        if (draw.material == nullptr || !view.Shows(draw.layer) ||
            !view.SphereVisible(draw.boundsCenter, glm::length(draw.boundsExtents))) {
            continue;
        }
        gl::Shader* shader = ShaderFor(*draw.material);
        if (shader == nullptr) {
            continue;
        }
        device.UseShader(*shader);
        shader->Set("uViewProjection", view.viewProjection);
        shader->Set("uTime", static_cast<float>(Time::TimeSinceStart()));
        light.Apply(*shader, view.eye);
        // Set after the view, time and light values, so a material value of the same name wins.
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
        // Set for every draw, so none depends on state left by the one before. Without culling,
        // both sides of a triangle show.
        device.SetBlend(gl::BlendMode::Opaque);
        device.SetDepth(gl::DepthMode::ReadWrite);
        device.SetCull(gl::CullMode::None);
        device.UseLayout(emptyLayout);
        const gl::Primitive primitive = draw.topology == MeshTopology::Triangles
                                            ? gl::Primitive::Triangles
                                            : gl::Primitive::TriangleStrip;
        // With an argument buffer the counts come from the GPU, and the draw's own vertex and
        // instance counts are ignored.
        if (draw.arguments != nullptr) {
            device.DrawIndirect(primitive, *draw.arguments, draw.argumentsOffset);
        } else {
            device.Draw(primitive, 0, draw.vertexCount, draw.instanceCount);
        }
    }
}

} // namespace engine
