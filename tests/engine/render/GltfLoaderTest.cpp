#include "engine/render/GltfLoader.h"
#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <glm/gtc/constants.hpp>
#include <tiny_gltf.h>

namespace engine {
namespace {

template <typename T>
int AddAccessor(tinygltf::Model& gltf, const std::vector<T>& values, int componentType, int type) {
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
    accessor.count = values.size() * sizeof(T) /
                     static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(componentType) *
                                              tinygltf::GetNumComponentsInType(type));
    gltf.accessors.push_back(accessor);
    return static_cast<int>(gltf.accessors.size() - 1);
}

/// A root "Toy" with a child "Arm" holding a triangle, and a clip "Wave" turning the arm a quarter turn
/// about z in one second; the triangle has no COLOR_0, so its material's base colour applies.
std::filesystem::path WriteToy() {
    tinygltf::Model gltf;
    gltf.asset.version = "2.0";
    gltf.buffers.resize(1);
    const int positions = AddAccessor<float>(gltf, {0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                             TINYGLTF_TYPE_VEC3);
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

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "pop-gltf-toy.glb";
    tinygltf::TinyGLTF writer;
    EXPECT_TRUE(writer.WriteGltfSceneToFile(&gltf, path.string(), true, true, false, true));
    return path;
}

TEST(GltfLoader, ReadsNodeTreeMaterialsAndClips) {
    const Model model = GltfLoader::Load(WriteToy());
    ASSERT_EQ(model.nodes.size(), 2u);
    EXPECT_EQ(model.nodes[0].name, "Toy");
    EXPECT_EQ(model.nodes[0].parent, -1);
    EXPECT_EQ(model.nodes[1].name, "Arm");
    EXPECT_EQ(model.nodes[1].parent, 0);
    ASSERT_EQ(model.primitives.size(), 1u);
    EXPECT_EQ(model.primitives[0].material, "BalloonGloss");
    EXPECT_EQ(model.primitives[0].mesh.indices.size(), 3u);
    // No COLOR_0: the base colour; no NORMAL: the face normal.
    EXPECT_EQ(model.primitives[0].mesh.vertices[1].color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_NEAR(model.primitives[0].mesh.vertices[0].normal.z, 1.0f, 1e-5f);

    ASSERT_EQ(model.clips.size(), 1u);
    const AnimationClip* wave = model.FindClip("Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->duration, 1.0f);

    std::vector<glm::mat4> pose;
    model.Pose(nullptr, 0.0f, pose);
    EXPECT_NEAR((pose[1] * glm::vec4(1, 0, 0, 1)).x, 1.0f, 1e-5f);
    EXPECT_NEAR((pose[1] * glm::vec4(1, 0, 0, 1)).y, 2.0f, 1e-5f);
    // A quarter turn about z at the end of the clip takes the arm's +x to +y.
    model.Pose(wave, 1.0f, pose);
    const glm::vec4 tip = pose[1] * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(tip.x, 0.0f, 1e-5f);
    EXPECT_NEAR(tip.y, 3.0f, 1e-5f);
}

TEST(GltfLoader, BadFilesFailWithTheirKindOfError) {
    EXPECT_THROW(GltfLoader::Load("/nonexistent/none.glb"), IoError);
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "pop-gltf-junk.glb";
    std::ofstream(junk) << "not a model";
    EXPECT_THROW(GltfLoader::Load(junk), FormatError);
}

TEST(GltfLoader, ShippedModelsLoadWithTheirClips) {
    const struct {
        const char* path;
        const char* node;
        std::vector<std::string> clips;
    } models[] = {
        {"Models/Hero.glb", "Head", {"Idle", "Run", "Attack", "Die"}},
        {"Models/BalloonDog.glb", "Tail", {"Walk", "Attack"}},
        {"Models/BalloonCrab.glb", "ClawL", {"Walk", "Attack"}},
        {"Models/Arena.glb", "Ground", {}},
    };
    for (const auto& entry : models) {
        const std::optional<std::filesystem::path> file = Assets::Resolve(entry.path);
        ASSERT_TRUE(file.has_value()) << entry.path << " is not in the assets";
        const Model model = GltfLoader::Load(*file);
        EXPECT_GE(model.FindNode(entry.node), 0) << entry.path;
        for (const std::string& clip : entry.clips) {
            EXPECT_NE(model.FindClip(clip), nullptr) << entry.path << " lacks " << clip;
        }
        EXPECT_GT(model.TriangleCount(), 0) << entry.path;
    }
}

} // namespace
} // namespace engine
