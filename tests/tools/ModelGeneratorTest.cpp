/*
 * Checks the shipped models and materials, the generator that makes the models and the
 * command-line tool around it. LoadGlb parses a file, Floats and Indices decode its buffers, and
 * CheckNode walks the node tree, testing the triangles and growing a Geometry that is compared
 * with the table in ExpectedModels. Further tests check the animation clips, compare generated
 * bytes with the shipped files, run pop-tool in a temporary folder and load the material files.
 * Everything shipped is found through POP_TEST_ASSETS_DIR.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/MaterialAsset.h"
#include "support/Command.h"
#include "support/TempFolder.h"
#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/GlbWriter.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <tiny_gltf.h>

namespace {

// What each shipped model must hold: its parts, its clips and the size it has in the game.
struct Expected {
    // Both the file name without its extension and the name of the root node.
    std::string name;
    // Nodes that must be present; a model may hold more.
    std::vector<std::string> nodes;
    // The complete list of clips in file order: an extra or reordered clip fails.
    std::vector<std::string> clips;
    // Ranges in metres of the rest pose: the largest horizontal extent, the height and the lowest point.
    float minAcross;
    float maxAcross;
    float maxHeight;
    // Held to within 0.02, so a model listed at 0 may reach from -0.02 to 0.02. Negative values
    // belong to models that extend below their origin.
    float lowest;
    // What software GL can afford: balloons are drawn by the hundred, props by the dozen.
    std::size_t maxTriangles;
};

// The table needs one row for each catalogue entry, since the first test compares the two counts.
// Adding a model to the generator therefore means adding a row here.
const std::vector<Expected>& ExpectedModels() {
    static const std::vector<Expected> models = {
        // clang-format off
        {"Hero", {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}, {"Idle", "Run", "Attack", "Die"}, 0.3f, 0.6f, 1.05f, 0.0f, 4000},
        {"BalloonRound", {"Body", "String"}, {"Walk", "Attack"}, 0.8f, 1.2f, 1.35f, 0.0f, 2000},
        {"BalloonDog", {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}, {"Walk", "Attack"}, 0.8f, 1.2f, 1.2f, 0.0f, 2000},
        {"BalloonUnicorn", {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}, {"Walk", "Attack"}, 0.8f, 1.2f, 1.3f, 0.0f, 2000},
        {"BalloonSquid", {"Body", "Tentacle0", "Tentacle3", "Tentacle7"}, {"Walk", "Attack"}, 0.8f, 1.2f, 1.2f, 0.0f, 2000},
        {"BalloonPoppy", {"Stem", "Flower", "LeafL", "LeafR"}, {"Walk", "Attack"}, 0.8f, 1.2f, 1.3f, 0.0f, 2000},
        {"BalloonCrab", {"Body", "ClawL", "ClawR", "PincerL", "PincerR", "Leg0", "Leg5"}, {"Walk", "Attack"}, 0.8f, 1.2f, 1.0f, 0.0f, 2000},
        {"Coin", {"Disc"}, {"Spin"}, 0.33f, 0.37f, 0.37f, 0.0f, 400},
        {"Dagger", {"Blade"}, {}, 0.48f, 0.53f, 0.1f, -0.05f, 400},
        {"Shuriken", {"Star"}, {}, 0.42f, 0.47f, 0.06f, -0.03f, 400},
        {"AimDot", {"Ring"}, {}, 0.58f, 0.62f, 0.03f, 0.0f, 400},
        {"Arena", {"Ground", "Walls", "Obstacles", "Obstacle0", "Obstacle3", "Decor"}, {}, 19.9f, 20.1f, 1.6f, -0.2f, 10000},
        // clang-format on
    };
    return models;
}

std::filesystem::path ShippedModel(const std::string& name) {
    return std::filesystem::path(POP_TEST_ASSETS_DIR) / "Models" / (name + ".glb");
}

std::string ReadBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed load is recorded but the model is still returned, because the fatal gtest checks cannot
// be used in a function that returns a value. Warnings from the loader count as failures too.
tinygltf::Model LoadGlb(const std::filesystem::path& path) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string error;
    std::string warning;
    const bool loaded = loader.LoadBinaryFromFile(&model, &error, &warning, path.string());
    EXPECT_TRUE(loaded) << path << ": " << error;
    EXPECT_TRUE(warning.empty()) << path << ": " << warning;
    return model;
}

// The floats of an accessor (tightly packed float data, as the generator writes it).
std::vector<float> Floats(const tinygltf::Model& model, int accessorIndex) {
    // A missing accessor is index -1, which becomes a huge number in the cast, so at() throws and
    // the test fails instead of reading out of bounds.
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
    EXPECT_EQ(accessor.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    // Elements times components: four three-component positions give 12 floats.
    const std::size_t count =
        accessor.count * static_cast<std::size_t>(tinygltf::GetNumComponentsInType(accessor.type));
    std::vector<float> values(count);
    // The view's offset is counted from the start of the buffer and the accessor's from the start
    // of the view, so both are added.
    std::memcpy(values.data(), model.buffers[0].data.data() + view.byteOffset + accessor.byteOffset,
                count * sizeof(float));
    return values;
}

// Reads 16-bit indices and widens them; any other component type is read as four bytes. The result
// is 32-bit in both cases, so callers need not care how the file stores them.
std::vector<std::uint32_t> Indices(const tinygltf::Model& model, int accessorIndex) {
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(accessorIndex));
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    const unsigned char* data = model.buffers[0].data.data() + view.byteOffset + accessor.byteOffset;
    std::vector<std::uint32_t> indices(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t narrow = 0;
            // Copying bytes avoids assuming that the data is aligned for the integer type.
            std::memcpy(&narrow, data + i * 2, 2);
            indices[i] = narrow;
        } else {
            std::memcpy(&indices[i], data + i * 4, 4);
        }
    }
    return indices;
}

// Builds translation * rotation * scale, so a point is scaled first and moved last. glTF leaves
// out parts that have their default value, and an empty array here keeps the identity for that
// part.
glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3) {
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
        // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first, hence
        // index 3 in front.
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    }
    if (node.scale.size() == 3) {
        m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    }
    return m;
}

// The box starts inside out, so the first vertex sets both ends. A model without vertices keeps a
// negative size and fails the minimum width.
struct Geometry {
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    std::size_t triangles = 0;
};

// Walks the node tree from `node`, checking every primitive and growing the model-space bounds.
void CheckNode(const tinygltf::Model& model, int nodeIndex, const glm::mat4& parent, const std::string& where,
               Geometry& geometry) {
    // The fatal checks return from this call alone. After a failure in a child, the parent's loop
    // goes on with the next child, so one run can report problems in several nodes.
    const tinygltf::Node& node = model.nodes.at(static_cast<std::size_t>(nodeIndex));
    const glm::mat4 world = parent * LocalMatrix(node);
    // A node without a mesh has index -1. It still passes its transform on to its children below.
    if (node.mesh >= 0) {
        for (const tinygltf::Primitive& primitive :
             model.meshes.at(static_cast<std::size_t>(node.mesh)).primitives) {
            const std::string at = where + " node " + node.name;
            ASSERT_EQ(primitive.mode, TINYGLTF_MODE_TRIANGLES) << at;
            ASSERT_TRUE(primitive.attributes.contains("POSITION") &&
                        primitive.attributes.contains("NORMAL") && primitive.attributes.contains("COLOR_0"))
                << at;
            // An index of -1 would mean that the primitive has no index list or no material; the
            // reads below need both.
            ASSERT_GE(primitive.indices, 0) << at;
            ASSERT_GE(primitive.material, 0) << at;
            const tinygltf::Material& material =
                model.materials.at(static_cast<std::size_t>(primitive.material));
            // The material name in the model is the link to the game's own material file, so a
            // renamed file shows up here.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(POP_TEST_ASSETS_DIR) / "Materials" /
                                                (material.name + ".json")))
                << at << " uses material " << material.name << ", which has no file";
            EXPECT_EQ(material.pbrMetallicRoughness.baseColorFactor.size(), 4u) << at;

            const std::vector<float> positions = Floats(model, primitive.attributes.at("POSITION"));
            const std::vector<float> normals = Floats(model, primitive.attributes.at("NORMAL"));
            const std::vector<float> colors = Floats(model, primitive.attributes.at("COLOR_0"));
            const std::size_t vertices = positions.size() / 3;
            // Checked before the loop, which indexes all three arrays by vertex. Colours need four
            // components: 10 vertices have 30 position floats, 30 normal floats and 40 colour
            // floats.
            ASSERT_EQ(normals.size(), vertices * 3) << at;
            ASSERT_EQ(colors.size(), vertices * 4) << at;
            std::vector<glm::vec3> p(vertices);
            std::vector<glm::vec3> n(vertices);
            for (std::size_t i = 0; i < vertices; ++i) {
                p[i] = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
                n[i] = {normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
                ASSERT_TRUE(std::isfinite(p[i].x) && std::isfinite(p[i].y) && std::isfinite(p[i].z))
                    << at << " vertex " << i;
                // Written into the file at unit length; the tolerance covers float rounding.
                ASSERT_NEAR(glm::length(n[i]), 1.0f, 1e-4f) << at << " vertex " << i;
                for (int k = 0; k < 4; ++k) {
                    ASSERT_TRUE(colors[i * 4 + k] >= 0.0f && colors[i * 4 + k] <= 1.0f)
                        << at << " vertex " << i;
                }
                // The fourth component of 1 makes the node's translation apply. Bounds are in
                // model space, while the checks on positions and normals use the mesh's own space.
                const glm::vec3 placed(world * glm::vec4(p[i], 1.0f));
                geometry.low = glm::min(geometry.low, placed);
                geometry.high = glm::max(geometry.high, placed);
            }
            // Every triangle faces the way its vertex normals say (nothing inside out).
            const std::vector<std::uint32_t> indices = Indices(model, primitive.indices);
            ASSERT_EQ(indices.size() % 3, 0u) << at;
            geometry.triangles += indices.size() / 3;
            for (std::size_t t = 0; t < indices.size(); t += 3) {
                const std::uint32_t a = indices[t];
                const std::uint32_t b = indices[t + 1];
                const std::uint32_t c = indices[t + 2];
                // Has to come before the lookups below, which do not check their index.
                ASSERT_LT(std::max({a, b, c}), vertices) << at;
                // With corners (0,0,0), (1,0,0) and (0,1,0) the cross product is (0,0,1). Normals
                // along +z then give a dot product of 3, while swapping two corners gives -3. A
                // triangle with no area gives 0 and fails as well.
                const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
                ASSERT_GT(glm::dot(face, n[a] + n[b] + n[c]), 0.0f)
                    << at << " triangle " << t / 3 << " is wound against its normals";
            }
        }
    }
    for (const int child : node.children) {
        // Passes the accumulated transform down, so a part placed relative to its parent lands
        // where the game shows it.
        CheckNode(model, child, world, where, geometry);
    }
}

} // namespace

TEST(ModelGenerator, ShippedModelsLoadWithTheirPartsClipsAndSizes) {
    // Stops at once when a model was added to or dropped from only one of the two lists.
    ASSERT_EQ(modelgen::Catalogue().size(), ExpectedModels().size());
    for (const Expected& expected : ExpectedModels()) {
        SCOPED_TRACE(expected.name);
        const tinygltf::Model model = LoadGlb(ShippedModel(expected.name));
        ASSERT_EQ(model.scenes.size(), 1u);
        ASSERT_EQ(model.scenes[0].nodes.size(), 1u);
        const tinygltf::Node& root = model.nodes.at(static_cast<std::size_t>(model.scenes[0].nodes[0]));
        EXPECT_EQ(root.name, expected.name);
        // The parts below carry the offsets; an untransformed root can be placed without first
        // undoing anything.
        EXPECT_TRUE(root.translation.empty() && root.rotation.empty() && root.scale.empty())
            << "the root stays for the game to move";

        std::set<std::string> names;
        for (const tinygltf::Node& node : model.nodes) {
            // insert reports false for a name already in the set. Names must be unique because
            // parts are looked up by name.
            EXPECT_TRUE(names.insert(node.name).second) << "node name " << node.name << " is used twice";
        }
        for (const std::string& node : expected.nodes) {
            EXPECT_TRUE(names.contains(node)) << "no node " << node;
        }
        std::vector<std::string> clips;
        for (const tinygltf::Animation& animation : model.animations) {
            clips.push_back(animation.name);
        }
        EXPECT_EQ(clips, expected.clips);

        Geometry geometry;
        CheckNode(model, model.scenes[0].nodes[0], glm::mat4(1.0f), expected.name, geometry);
        const glm::vec3 size = geometry.high - geometry.low;
        // Takes the wider of the two horizontal sides, so the limits hold whichever way a model is
        // turned by a quarter.
        const float across = std::max(size.x, size.z);
        EXPECT_GE(across, expected.minAcross);
        EXPECT_LE(across, expected.maxAcross);
        EXPECT_LE(size.y, expected.maxHeight);
        EXPECT_NEAR(geometry.low.y, expected.lowest, 0.02f) << "the model should stand on its ground";
        EXPECT_LE(geometry.triangles, expected.maxTriangles) << "over its triangle budget";
    }
}

TEST(ModelGenerator, ClipsAnimateExistingPartsWithValidKeys) {
    for (const modelgen::CatalogueEntry& entry : modelgen::Catalogue()) {
        const tinygltf::Model model =
            LoadGlb(ShippedModel(std::filesystem::path(entry.fileName).stem().string()));
        // Taken with at(), so a file that failed to load throws here instead of reading past an
        // empty list.
        const int root = model.scenes.at(0).nodes.at(0);
        for (const tinygltf::Animation& animation : model.animations) {
            const std::string at = entry.fileName + " clip " + animation.name;
            ASSERT_FALSE(animation.channels.empty()) << at;
            // Decided by name: these two are treated as played once, so they may end in a
            // different pose. Any other clip name, including a new one, must close its loop.
            const bool loops = animation.name != "Attack" && animation.name != "Die";
            for (const tinygltf::AnimationChannel& channel : animation.channels) {
                ASSERT_GE(channel.target_node, 0) << at;
                ASSERT_LT(static_cast<std::size_t>(channel.target_node), model.nodes.size()) << at;
                EXPECT_NE(channel.target_node, root) << at << " moves the root, which belongs to the game";
                const tinygltf::AnimationSampler& sampler =
                    animation.samplers.at(static_cast<std::size_t>(channel.sampler));
                EXPECT_EQ(sampler.interpolation, "LINEAR") << at;
                const std::vector<float> times = Floats(model, sampler.input);
                const std::vector<float> values = Floats(model, sampler.output);
                // One key would be a fixed pose; with two there is something to interpolate.
                ASSERT_GE(times.size(), 2u) << at;
                EXPECT_EQ(times.front(), 0.0f) << at;
                for (std::size_t k = 1; k < times.size(); ++k) {
                    // Equal times are refused too, since interpolating between them would divide
                    // by zero.
                    ASSERT_GT(times[k], times[k - 1]) << at;
                }
                // Rotations are quaternions; the other paths are taken as three-component
                // translation or scale. A rotation with 5 keys therefore needs 20 values and a
                // translation 15.
                const std::size_t width = channel.target_path == "rotation" ? 4 : 3;
                ASSERT_EQ(values.size(), times.size() * width) << at << " " << channel.target_path;
                for (const float v : values) {
                    ASSERT_TRUE(std::isfinite(v)) << at;
                }
                if (width == 4) {
                    for (std::size_t k = 0; k < times.size(); ++k) {
                        const glm::vec4 q(values[k * 4], values[k * 4 + 1], values[k * 4 + 2],
                                          values[k * 4 + 3]);
                        // Interpolation between keys expects unit quaternions; another length
                        // would bring scaling into the pose.
                        ASSERT_NEAR(glm::length(q), 1.0f, 1e-4f) << at << " key " << k;
                    }
                }
                if (loops) {
                    for (std::size_t c = 0; c < width; ++c) {
                        // The last key starts one width before the end: with 15 values of width 3
                        // that is index 12, compared with index 0. Signs count as well, so a
                        // quaternion ending as the negative of its start fails although it is the
                        // same rotation.
                        EXPECT_FLOAT_EQ(values[c], values[values.size() - width + c])
                            << at << " " << channel.target_path << " does not end where it starts";
                    }
                }
            }
        }
    }
}

TEST(ModelGenerator, ShippedFilesAreWhatTheGeneratorWritesAndItWritesTheSameBytesTwice) {
    for (const modelgen::CatalogueEntry& entry : modelgen::Catalogue()) {
        // Builds the model twice from scratch, because comparing shipped files byte for byte makes
        // sense only if the output does not vary between runs.
        const std::string first = modelgen::GlbWriter::ToGlb(entry.build());
        const std::string second = modelgen::GlbWriter::ToGlb(entry.build());
        // Comparing inside EXPECT_TRUE keeps the failure message to the file name; EXPECT_EQ would
        // print the binary contents.
        EXPECT_TRUE(first == second) << entry.fileName << " differs between two builds";
        EXPECT_TRUE(first ==
                    ReadBytes(std::filesystem::path(POP_TEST_ASSETS_DIR) / "Models" / entry.fileName))
            << entry.fileName << " in assets/Models is stale: run pop-tool models";
    }
}

TEST(ModelGenerator, PopToolWritesEveryModelAndLeavesUnchangedFilesAlone) {
    testsupport::TempFolder folder;
    // This subfolder does not exist yet, so the tool has to create it.
    const std::string out = (folder.Path() / "Models").string();
    const testsupport::CommandResult first =
        testsupport::RunPopTool("models --out " + out + " --only Coin AimDot");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Coin.glb written"), std::string::npos) << first.output;
    EXPECT_EQ(ReadBytes(std::filesystem::path(out) / "Coin.glb"), ReadBytes(ShippedModel("Coin")));
    // Hero is in the catalogue but was not asked for, so the filter must have held it back.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out) / "Hero.glb"));

    // Same target folder as before, so the tool finds a Coin.glb with equal contents and must
    // report it as unchanged. The preview picture goes into the same folder.
    const testsupport::CommandResult again =
        testsupport::RunPopTool("models --out " + out + " --only Coin --preview " + out);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Coin.glb unchanged"), std::string::npos) << again.output;
    // A lower limit on the size tells a real picture from an empty or cut-off file.
    EXPECT_GT(std::filesystem::file_size(std::filesystem::path(out) / "Coin.png"), 1000u);

    // The valid name comes first on purpose of the check: Hero would be written before Teapot is
    // reached if names were not all verified up front.
    const testsupport::CommandResult unknown =
        testsupport::RunPopTool("models --out " + out + " --only Hero Teapot");
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
    EXPECT_NE(unknown.output.find("no model is named Teapot"), std::string::npos) << unknown.output;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out) / "Hero.glb"))
        << "nothing is written on a bad name";
}

TEST(ShippedMaterials, EveryMaterialLoadsWithAShaderTheRendererKnows) {
    // Resets the assets root in a destructor, so it also happens when a fatal check below returns
    // early.
    struct ShippedRoot {
        ShippedRoot() { engine::Assets::SetRoot(POP_TEST_ASSETS_DIR); }
        ~ShippedRoot() { engine::Assets::SetRoot({}); }
    } root;
    std::set<std::string> names;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(POP_TEST_ASSETS_DIR) / "Materials")) {
        if (file.path().extension() != ".json") {
            continue;
        }
        const std::string name = file.path().stem().string();
        // Recorded before loading, for the check on required names at the end.
        names.insert(name);
        const auto material = engine::MaterialAsset::LoadAsset("Materials/" + name);
        ASSERT_NE(material, nullptr) << name;
        // Shader materials (procedural draws) name their GLSL under Shaders/, which must be shipped.
        const bool shaderMaterial = material->Shader().starts_with("Shaders/");
        if (shaderMaterial) {
            EXPECT_TRUE(engine::Assets::Resolve(material->Shader() + ".vert") &&
                        engine::Assets::Resolve(material->Shader() + ".frag"))
                << name << " has no stages " << material->Shader();
            // The checks below concern the built-in shaders, whose names are plain words and not
            // paths.
            continue;
        }
        EXPECT_TRUE(material->Shader() == "Lit" || material->Shader() == "Unlit" ||
                    material->Shader() == "Transparent")
            << name << " has shader " << material->Shader();
        // Holds in both directions: an opaque shader with alpha 0.5 fails, and so does Transparent
        // with alpha 1.
        EXPECT_EQ(material->Color().a < 1.0f, material->Shader() == "Transparent")
            << name << ": only transparent ones see through";
    }
    // The materials that must exist by name; the folder may contain others, which the loop above
    // has already checked.
    for (const char* expected :
         {"BalloonGloss", "HeroToon", "Lit", "Unlit", "Transparent", "Ground", "Coin", "Trail"}) {
        EXPECT_TRUE(names.contains(expected)) << "no material " << expected;
    }
}
