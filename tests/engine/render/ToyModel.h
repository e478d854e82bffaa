/*
 * Builds a small animated glTF model in memory and turns it into .glb bytes or a file for tests.
 * Its numeric data goes through AddAccessor, which appends to buffer 0 and returns the new
 * accessor's index, so the order of those calls fixes the accessor numbers. Nodes, meshes,
 * materials and samplers are referred to by their position in an array, so inserting or reordering
 * one means updating the indices that point to it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <tiny_gltf.h>

namespace engine::test {

// Buffer 0 must already exist. The values are copied byte for byte and get a buffer view and an
// accessor of their own, so T has to be the C++ type that matches componentType.
template <typename T>
inline int AddAccessor(tinygltf::Model& gltf, const std::vector<T>& values, int componentType, int type) {
    tinygltf::Buffer& buffer = gltf.buffers[0];
    const std::size_t offset = buffer.data.size();
    buffer.data.resize(offset + values.size() * sizeof(T));
    std::memcpy(buffer.data.data() + offset, values.data(), values.size() * sizeof(T));
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = values.size() * sizeof(T);
    gltf.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(gltf.bufferViews.size() - 1);
    accessor.componentType = componentType;
    accessor.type = type;
    // The count is in whole elements, not single values: nine floats as VEC3 are 36 bytes / (4 *
    // 3) = 3 positions, and eight floats as VEC4 are 2 rotations.
    accessor.count = values.size() * sizeof(T) /
                     static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(componentType) *
                                              tinygltf::GetNumComponentsInType(type));
    gltf.accessors.push_back(accessor);
    return static_cast<int>(gltf.accessors.size() - 1);
}

/// A root "Toy" with a child "Arm" holding a triangle, and a clip "Wave" turning the arm a quarter turn
/// about z in one second; the triangle has no COLOR_0, so its material's base colour applies.
/// Accessors: 0 positions, 1 indices, 2 key times, 3 rotations; buffer views likewise.
inline tinygltf::Model ToyGltf() {
    tinygltf::Model gltf;
    gltf.asset.version = "2.0";
    gltf.buffers.resize(1);
    const int positions = AddAccessor<float>(gltf, {0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                             TINYGLTF_TYPE_VEC3);
    // glTF requires bounds on position accessors; these follow from the three corners above and
    // must change with them.
    gltf.accessors[static_cast<std::size_t>(positions)].minValues = {0, 0, 0};
    gltf.accessors[static_cast<std::size_t>(positions)].maxValues = {1, 1, 0};
    const int indices = AddAccessor<std::uint16_t>(gltf, {0, 1, 2}, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                   TINYGLTF_TYPE_SCALAR);
    tinygltf::Material material;
    material.name = "BalloonGloss";
    material.pbrMetallicRoughness.baseColorFactor = {1.0, 0.5, 0.0, 1.0};
    gltf.materials.push_back(material);
    tinygltf::Primitive primitive;
    primitive.attributes["POSITION"] = positions;
    primitive.indices = indices;
    primitive.material = 0;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = "ArmMesh";
    mesh.primitives.push_back(primitive);
    gltf.meshes.push_back(mesh);

    tinygltf::Node root;
    root.name = "Toy";
    // Index 1 is the arm in the node list below, and the animation channel targets the same index.
    root.children = {1};
    tinygltf::Node arm;
    arm.name = "Arm";
    arm.mesh = 0;
    arm.translation = {0.0, 2.0, 0.0};
    gltf.nodes = {root, arm};
    tinygltf::Scene scene;
    scene.nodes = {0};
    gltf.scenes.push_back(scene);
    gltf.defaultScene = 0;

    // Half of the quarter turn is 45 degrees, whose sine and cosine are equal, so s serves as both
    // z and w in the x, y, z, w quaternion {0, 0, s, s}.
    const float s = std::sin(glm::quarter_pi<float>());
    const int times =
        AddAccessor<float>(gltf, {0.0f, 1.0f}, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR);
    const int rotations =
        AddAccessor<float>(gltf, {0, 0, 0, 1, 0, 0, s, s}, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
    tinygltf::AnimationSampler sampler;
    sampler.input = times;
    sampler.output = rotations;
    sampler.interpolation = "LINEAR";
    tinygltf::AnimationChannel channel;
    channel.sampler = 0;
    channel.target_node = 1;
    channel.target_path = "rotation";
    tinygltf::Animation animation;
    animation.name = "Wave";
    animation.samplers.push_back(sampler);
    animation.channels.push_back(channel);
    gltf.animations.push_back(animation);
    return gltf;
}

/// `gltf` as the bytes of a `.glb` file.
inline std::string GlbBytes(const tinygltf::Model& gltf) {
    std::ostringstream bytes;
    tinygltf::TinyGLTF writer;
    // The last two arguments turn pretty printing off and the binary form on. A failed write is
    // recorded as a test failure, but the function still returns.
    EXPECT_TRUE(writer.WriteGltfSceneToStream(&gltf, bytes, false, true));
    return bytes.str();
}

/// Writes the toy model as a `.glb` file at `path`.
inline std::filesystem::path WriteToyModel(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, before the path is returned to a
    // caller who may open the file.
    std::ofstream(path, std::ios::binary) << GlbBytes(ToyGltf());
    return path;
}

} // namespace engine::test
