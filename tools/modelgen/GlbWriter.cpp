/*
 * Turns a built model into one self-contained glTF binary string and stores it on disk when the
 * bytes differ. The encoder walks the parts, then the clips, and a small helper packs each array
 * into a single shared buffer, returning the index that the next glTF object refers to. Part
 * indices double as node indices, which ties parents, children and animation targets together.
 * Nodes therefore have to be written in part order, before the clips. Saving encodes first and
 * compares afterwards, so the output must not vary between runs.
 */
#include "tools/modelgen/GlbWriter.h"

#include "tools/modelgen/Palette.h"

#include "engine/assets/InputFile.h"
#include "engine/assets/OutputFile.h"

#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include <glm/geometric.hpp>
#include <tiny_gltf.h>

namespace modelgen {

namespace {

// Collects geometry and key data in the document's one buffer and hands out indices into its
// lists. It keeps a reference to the document, which must outlive it, and it relies on being the
// sole writer of buffer 0.
class Builder {
public:
    explicit Builder(tinygltf::Model& out) : out(out) { out.buffers.emplace_back(); }

    // Appends raw data as a buffer view and returns its index.
    int View(const void* data, std::size_t size, int target) {
        std::vector<unsigned char>& bytes = out.buffers[0].data;
        // glTF wants accessor data aligned to its component size, so each view starts on a
        // multiple of 4. Three 16-bit indices take 6 bytes, for example; two zero bytes follow and
        // the next view starts at 8. The padding belongs to no view, as byteLength holds just the
        // real size.
        while (bytes.size() % 4 != 0) {
            bytes.push_back(0);
        }
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = size;
        view.target = target;
        const auto* begin = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
        out.bufferViews.push_back(view);
        return static_cast<int>(out.bufferViews.size() - 1);
    }

    // Describes a whole view as `count` tightly packed elements, starting at the view's first
    // byte. Empty `min` and `max` mean that no bounds are written.
    int Accessor(int view, int componentType, int type, std::size_t count, std::vector<double> min = {},
                 std::vector<double> max = {}) {
        tinygltf::Accessor accessor;
        accessor.bufferView = view;
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        accessor.minValues = std::move(min);
        accessor.maxValues = std::move(max);
        out.accessors.push_back(accessor);
        return static_cast<int>(out.accessors.size() - 1);
    }

    int Vec3s(const std::vector<glm::vec3>& values, bool withBounds, int target) {
        // Both bounds start at the opposite extreme, so the first vector replaces them whatever
        // its sign. Starting from zero would stretch the box to the origin.
        std::vector<double> low(3, std::numeric_limits<double>::max());
        std::vector<double> high(3, std::numeric_limits<double>::lowest());
        for (const glm::vec3& v : values) {
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], static_cast<double>(v[k]));
                high[k] = std::max(high[k], static_cast<double>(v[k]));
            }
        }
        // The vectors are copied as raw memory, which relies on glm::vec3 being three packed
        // floats; no stride is set.
        const int view = View(values.data(), values.size() * sizeof(glm::vec3), target);
        return withBounds ? Accessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, values.size(),
                                     low, high)
                          : Accessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, values.size());
    }

    int Vec4s(const std::vector<glm::vec4>& values, int target) {
        const int view = View(values.data(), values.size() * sizeof(glm::vec4), target);
        return Accessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, values.size());
    }

    int Indices(const Mesh& mesh) {
        // With 65535 vertices the highest index is 65534, which still fits. glTF reserves 65535 in
        // 16-bit indices, so 65536 vertices already need the 32-bit form.
        if (mesh.VertexCount() <= std::numeric_limits<std::uint16_t>::max()) {
            std::vector<std::uint16_t> narrow(mesh.indices.begin(), mesh.indices.end());
            const int view = View(narrow.data(), narrow.size() * sizeof(std::uint16_t),
                                  TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            return Accessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                            narrow.size());
        }
        const int view = View(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t),
                              TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        return Accessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                        mesh.indices.size());
    }

    // One glTF material per (engine material, main colour) pair.
    int Material(const std::string& name, const glm::vec4& color) {
        // Colours are compared exactly, so two that differ in the last bit of one channel get
        // separate materials.
        const auto key = std::make_tuple(name, color.r, color.g, color.b, color.a);
        if (const auto found = materials.find(key); found != materials.end()) {
            return found->second;
        }
        tinygltf::Material material;
        material.name = name;
        material.pbrMetallicRoughness.baseColorFactor = {color.r, color.g, color.b, color.a};
        material.pbrMetallicRoughness.metallicFactor = name == palette::Metal ? 1.0 : 0.0;
        material.pbrMetallicRoughness.roughnessFactor =
            name == palette::Gloss || name == palette::Metal ? 0.25 : 0.7;
        // Alpha below 1 has to ask for blending, because glTF treats a material as opaque by
        // default and ignores its alpha.
        if (color.a < 1.0f) {
            material.alphaMode = "BLEND";
        }
        out.materials.push_back(material);
        const int index = static_cast<int>(out.materials.size() - 1);
        materials.emplace(key, index);
        return index;
    }

private:
    tinygltf::Model& out;
    std::map<std::tuple<std::string, float, float, float, float>, int> materials;
};

// The colour that covers the most surface (each triangle counted in its first vertex's colour; the first
// such colour on a tie).
glm::vec4 MainColor(const Mesh& mesh) {
    std::map<std::tuple<float, float, float, float>, float> areas;
    // Needs at least one vertex. The caller skips meshes without indices before it gets here.
    glm::vec4 best = mesh.colors.front();
    // Starts below zero so that the first triangle wins even if its area is 0.
    float bestArea = -1.0f;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
        const glm::vec4& color = mesh.colors[mesh.indices[t]];
        float& area = areas[std::make_tuple(color.r, color.g, color.b, color.a)];
        area += glm::length(glm::cross(b - a, c - a)) * 0.5f;
        // Areas just grow, so comparing the running totals finds the overall largest without a
        // second pass. Red 2, blue 3, red 2 makes the best colour red at 2, blue at 3, then red
        // again at 4.
        if (area > bestArea) {
            bestArea = area;
            best = color;
        }
    }
    return best;
}

// Widens floats for tinygltf, which keeps accessor bounds as doubles.
std::vector<double> Doubles(std::initializer_list<float> values) {
    return {values.begin(), values.end()};
}

} // namespace

std::string GlbWriter::ToGlb(const Model& model) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = "pop-tool models";
    Builder builder(out);

    tinygltf::Scene scene;
    scene.name = model.Name();
    // One node is pushed per part, even for a part without geometry. Skipping one would shift the
    // later indices and break `parent` and `channel.part`.
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const Part& part = model.parts[i];
        tinygltf::Node node;
        node.name = part.name;
        // Translation, rotation and scale are left out when they equal glTF's defaults, which
        // readers fill in themselves.
        if (part.translation != glm::vec3(0.0f)) {
            node.translation = {part.translation.x, part.translation.y, part.translation.z};
        }
        if (part.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            // glTF stores the quaternion as x, y, z, w, whereas the glm constructor used in the
            // comparison above takes w first.
            node.rotation = {part.rotation.x, part.rotation.y, part.rotation.z, part.rotation.w};
        }
        if (part.scale != glm::vec3(1.0f)) {
            node.scale = {part.scale.x, part.scale.y, part.scale.z};
        }
        tinygltf::Mesh mesh;
        mesh.name = part.name;
        // The map iterates in order of material name, so the primitives come out in the same order
        // on each run.
        for (const auto& [material, geometry] : part.meshes) {
            // A mesh may have been created and left unfilled; glTF does not allow accessors with
            // no elements.
            if (geometry.Empty()) {
                continue;
            }
            tinygltf::Primitive primitive;
            primitive.mode = TINYGLTF_MODE_TRIANGLES;
            primitive.attributes["POSITION"] =
                builder.Vec3s(geometry.positions, true, TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.attributes["NORMAL"] =
                builder.Vec3s(geometry.normals, false, TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.attributes["COLOR_0"] = builder.Vec4s(geometry.colors, TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.indices = builder.Indices(geometry);
            primitive.material = builder.Material(material, MainColor(geometry));
            mesh.primitives.push_back(primitive);
        }
        // glTF requires a mesh to have at least one primitive, so a part without geometry becomes
        // a plain node that can still carry children.
        if (!mesh.primitives.empty()) {
            out.meshes.push_back(mesh);
            node.mesh = static_cast<int>(out.meshes.size() - 1);
        }
        out.nodes.push_back(node);
        if (part.parent < 0) {
            scene.nodes.push_back(static_cast<int>(i));
        } else {
            // The parent's node must already be in the list, so a parent needs a lower index than
            // its children.
            out.nodes[static_cast<std::size_t>(part.parent)].children.push_back(static_cast<int>(i));
        }
    }
    out.scenes.push_back(scene);
    out.defaultScene = 0;

    for (const Clip& clip : model.clips) {
        tinygltf::Animation animation;
        animation.name = clip.name;
        for (const Channel& channel : clip.channels) {
            // Target 0 marks the view as neither vertex nor index data, which is right for
            // animation keys.
            const int timesView = builder.View(channel.times.data(), channel.times.size() * sizeof(float), 0);
            // glTF requires bounds on key times. The first and last key serve as minimum and
            // maximum, so a channel must have at least one key and its times must ascend.
            const int input = builder.Accessor(timesView, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR,
                                               channel.times.size(), Doubles({channel.times.front()}),
                                               Doubles({channel.times.back()}));
            int output = 0;
            // Rotation keys are already in glTF's x, y, z, w order and go out unchanged.
            // Translation and scale keys lose their unused fourth component, as glTF expects three
            // per key.
            if (channel.path == ChannelPath::Rotation) {
                output = builder.Vec4s(channel.values, 0);
            } else {
                std::vector<glm::vec3> values;
                for (const glm::vec4& v : channel.values) {
                    values.emplace_back(v);
                }
                output = builder.Vec3s(values, false, 0);
            }
            tinygltf::AnimationSampler sampler;
            sampler.input = input;
            sampler.output = output;
            sampler.interpolation = "LINEAR";
            animation.samplers.push_back(sampler);
            tinygltf::AnimationChannel target;
            // Each channel gets its own sampler, so the sampler just added is the one to point at.
            target.sampler = static_cast<int>(animation.samplers.size() - 1);
            target.target_node = channel.part;
            target.target_path = channel.path == ChannelPath::Rotation      ? "rotation"
                                 : channel.path == ChannelPath::Translation ? "translation"
                                                                            : "scale";
            animation.channels.push_back(target);
        }
        out.animations.push_back(animation);
    }

    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // The two flags turn pretty-printing off and the binary container on.
    if (!writer.WriteGltfSceneToStream(&out, stream, false, true)) {
        throw std::runtime_error("could not encode " + model.Name() + " as glTF");
    }
    return stream.str();
}

bool GlbWriter::Save(const Model& model, const std::filesystem::path& path) {
    const std::string bytes = ToGlb(model);
    std::error_code error;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing, and the code then goes on to write. When the bytes match, nothing is written and
    // the file keeps its modification time.
    if (std::filesystem::is_regular_file(path, error) && engine::InputFile::Read(path) == bytes) {
        return false;
    }
    engine::OutputFile::Write(path, bytes);
    return true;
}

} // namespace modelgen
