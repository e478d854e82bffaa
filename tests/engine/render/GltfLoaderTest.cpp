/*
 * Feeds the glTF loader good, damaged and crafted models and checks both the loaded result and the
 * type of exception. A small toy model from a helper is the base: it is written to disk for the
 * loading and FIFO tests, and altered and packed into GLB bytes for the crafted ones. `IoError` is
 * expected when the model file itself cannot be read, `FormatError` when its content or its buffer
 * cannot be used. The last test loads the real assets and looks up the nodes and clips the game
 * data must contain.
 */
#include "engine/render/GltfLoader.h"
#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/render/Model.h"

#include "ToyModel.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <sys/stat.h>

namespace engine {
namespace {

TEST(GltfLoader, ReadsNodeTreeMaterialsAndClips) {
    const Model model =
        GltfLoader::Load(test::WriteToyModel(std::filesystem::temp_directory_path() / "pop-gltf-toy.glb"));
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
    // A null clip gives the rest pose. The arm's joint sits at (0, 2), so its local point (1, 0)
    // lands at (1, 2).
    model.Pose(nullptr, 0.0f, pose);
    EXPECT_NEAR((pose[1] * glm::vec4(1, 0, 0, 1)).x, 1.0f, 1e-5f);
    EXPECT_NEAR((pose[1] * glm::vec4(1, 0, 0, 1)).y, 2.0f, 1e-5f);
    // A quarter turn about z at the end of the clip takes the arm's +x to +y.
    model.Pose(wave, 1.0f, pose);
    const glm::vec4 tip = pose[1] * glm::vec4(1, 0, 0, 1);
    // The turn carries the offset (1, 0) to (0, 1); added to the joint at (0, 2) that makes (0,
    // 3).
    EXPECT_NEAR(tip.x, 0.0f, 1e-5f);
    EXPECT_NEAR(tip.y, 3.0f, 1e-5f);
}

TEST(GltfLoader, BadFilesFailWithTheirKindOfError) {
    EXPECT_THROW(GltfLoader::Load("/nonexistent/none.glb"), IoError);
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "pop-gltf-junk.glb";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load. This file opens but does not parse, hence the other error type.
    std::ofstream(junk) << "not a model";
    EXPECT_THROW(GltfLoader::Load(junk), FormatError);
}

// A model, and a buffer a text model names, are read through the same checks: a FIFO in their place is
// refused at once (a plain open would wait for a writer).
TEST(GltfLoader, AFifoForTheModelOrItsBufferIsRefused) {
    const testsupport::TempFolder folder;
    const std::filesystem::path fifo = folder.Path() / "Toy.glb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(GltfLoader::Load(fifo), IoError);

    tinygltf::Model gltf = test::ToyGltf();
    gltf.buffers[0].uri = "Toy.bin";
    const std::filesystem::path text = folder.Path() / "Toy.gltf";
    tinygltf::TinyGLTF writer;
    // The four flags turn off embedded images, embedded buffers, pretty printing and binary
    // output. The geometry therefore goes to a separate Toy.bin beside the JSON, where a FIFO can
    // take its place.
    ASSERT_TRUE(writer.WriteGltfSceneToFile(&gltf, text.string(), false, false, false, false));
    // Loads while Toy.bin is an ordinary file, so the refusal below is down to the FIFO alone.
    EXPECT_EQ(GltfLoader::Load(text).nodes.size(), 2u);
    // `mkfifo` fails on a name that already exists, so the real buffer has to go first.
    std::filesystem::remove(folder.Path() / "Toy.bin");
    ASSERT_EQ(::mkfifo((folder.Path() / "Toy.bin").c_str(), 0600), 0);
    try {
        GltfLoader::Load(text);
        ADD_FAILURE() << "a model whose buffer is a FIFO loaded";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
    }
}

// Crafted models: each breaks one index or size of the toy model. Each is refused by name with a
// `FormatError`, never read outside its buffer (the sanitizer build checks that) or answered with a
// library's own text.
TEST(GltfLoader, CraftedModelsAreRefusedByName) {
    constexpr std::size_t wrapsAt4 = std::size_t{1} << 62; // 4- and 12-byte elements wrap to 0
    const struct {
        const char* name;
        std::function<void(tinygltf::Model&)> craft;
    } cases[] = {
        {"position count overflow", [&](tinygltf::Model& m) { m.accessors[0].count = wrapsAt4; }},
        {"index count overflow",
         [&](tinygltf::Model& m) {
             // Four-byte indices are what make this count wrap: 2^62 * 4 = 2^64, which leaves 0 in
             // a 64-bit size.
             m.accessors[1].componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
             m.accessors[1].count = wrapsAt4;
         }},
        {"key count overflow", [&](tinygltf::Model& m) { m.accessors[2].count = wrapsAt4; }},
        {"COLOR_0 count overflow",
         [](tinygltf::Model& m) {
             const int colors = test::AddAccessor<float>(m, std::vector<float>(12, 0.5f),
                                                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
             // A vec4 of floats takes 16 bytes, so the wrapping count is smaller here: 2^60 * 16 =
             // 2^64.
             m.accessors[static_cast<std::size_t>(colors)].count = std::size_t{1} << 60;
             m.meshes[0].primitives[0].attributes["COLOR_0"] = colors;
         }},
        {"COLOR_0 past its view",
         [](tinygltf::Model& m) {
             const int colors = test::AddAccessor<float>(m, std::vector<float>(4, 0.5f),
                                                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
             // The four floats fill a single vec4 of 16 bytes, while a count of 3 claims 48.
             m.accessors[static_cast<std::size_t>(colors)].count = 3;
             m.meshes[0].primitives[0].attributes["COLOR_0"] = colors;
         }},
        {"key times out of order",
         [](tinygltf::Model& m) {
             const float later = 2.0f;
             // Overwrites the first key's time in the raw buffer: 2 s now comes before the key
             // that ends the clip at 1 s.
             std::memcpy(m.buffers[0].data.data() + m.bufferViews[2].byteOffset, &later, sizeof(later));
         }},
        {"scene index", [](tinygltf::Model& m) { m.defaultScene = 5; }},
        {"buffer index", [](tinygltf::Model& m) { m.bufferViews[0].buffer = 3; }},
        {"buffer view index", [](tinygltf::Model& m) { m.accessors[0].bufferView = 40; }},
        {"accessor index", [](tinygltf::Model& m) { m.meshes[0].primitives[0].attributes["POSITION"] = 9; }},
        {"stride past the end", [](tinygltf::Model& m) { m.bufferViews[0].byteStride = 252; }},
        {"view past its buffer", [](tinygltf::Model& m) { m.bufferViews[0].byteOffset = 1u << 20; }},
        // The largest offsets a model can write: their sum with the view's length nearly fills a size.
        {"offsets at the top",
         [](tinygltf::Model& m) {
             // Each value is 2^63 - 1. Offset plus length is 2^64 - 2, which still fits, but two
             // bytes more wrap to 0, so a sum of offsets can come out small and seem to lie inside
             // the buffer.
             m.bufferViews[0].byteOffset = std::numeric_limits<std::int64_t>::max();
             m.bufferViews[0].byteLength = std::numeric_limits<std::int64_t>::max();
             m.accessors[0].byteOffset = std::numeric_limits<std::int64_t>::max();
         }},
    };
    for (const auto& entry : cases) {
        // Each case starts from a fresh toy, so one edit cannot hide behind another.
        tinygltf::Model gltf = test::ToyGltf();
        entry.craft(gltf);
        try {
            GltfLoader::FromGlb(test::GlbBytes(gltf), "Crafted.glb");
            ADD_FAILURE() << entry.name << ": loaded";
        } catch (const FormatError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Crafted.glb"), std::string::npos) << entry.name << ": " << message;
            // Standard library exceptions carry texts such as `vector::...`; one here would mean
            // that a bad size reached a container before a check.
            EXPECT_EQ(message.find("vector::"), std::string::npos) << entry.name << ": " << message;
        } catch (const std::exception& error) {
            // Reports another exception type under the case's name and lets the remaining cases
            // run.
            ADD_FAILURE() << entry.name << ": " << error.what();
        }
    }
    // The unedited toy takes the same path and loads, so the refusals above come from the edits
    // and not from the packing.
    EXPECT_NO_THROW(GltfLoader::FromGlb(test::GlbBytes(test::ToyGltf()), "Toy.glb"));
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
        // `FindNode` answers with an index, so 0 is a hit and a miss is negative.
        EXPECT_GE(model.FindNode(entry.node), 0) << entry.path;
        // The arena lists no clips, so for it only the node and triangle checks apply.
        for (const std::string& clip : entry.clips) {
            EXPECT_NE(model.FindClip(clip), nullptr) << entry.path << " lacks " << clip;
        }
        EXPECT_GT(model.TriangleCount(), 0) << entry.path;
    }
}

} // namespace
} // namespace engine
