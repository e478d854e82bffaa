/*
 * Converts glTF, binary or text, into the engine's own model of nodes, triangle primitives and
 * animation clips. The bytes are first parsed by tinygltf, with file access routed through the
 * callbacks here, and the result is then walked from the scene's root nodes. Vertex, index and key
 * data all pass through one accessor reader that checks its range on construction, so the element
 * reads can skip bounds checks as long as the index is below the count. Nodes are placed before
 * animations because channels refer to them through an index map. Malformed data ends the load
 * with a FormatError, while some unsupported or dangling parts are just left out.
 */
#include "engine/render/GltfLoader.h"

#include "engine/assets/InputFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

namespace engine {

namespace {

/// `a + b`, refusing what does not fit in a size: sizes in a model are outside input.
std::size_t CheckedAdd(std::size_t a, std::size_t b, const std::string& where) {
    // The builtin reports overflow instead of wrapping. A wrapped sum would come out small and
    // slip through the range checks that use it.
    std::size_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        throw FormatError(where + " declares sizes too large to address");
    }
    return sum;
}

/// `a * b`, refusing what does not fit in a size.
std::size_t CheckedMultiply(std::size_t a, std::size_t b, const std::string& where) {
    std::size_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw FormatError(where + " declares sizes too large to address");
    }
    return product;
}

/// Element `index` of `items`, or a `FormatError` saying which `what` is missing.
template <typename T> const T& Element(const std::vector<T>& items, int index, const std::string& what) {
    // The sign is tested first, since a negative index cast to an unsigned size would turn into a
    // huge number. glTF also uses -1 for an absent reference, which is refused here too.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        throw FormatError(what + " " + std::to_string(index) + " is missing");
    }
    return items[static_cast<std::size_t>(index)];
}

/// Reads element `index` of an accessor as up to four floats (normalised integers become 0..1).
/// Construction checks that every element lies inside its buffer view and its buffer.
class AccessorReader {
public:
    // Keeps pointers into gltf rather than copies, so the parsed model must outlive the reader and
    // stay unchanged. The where text is used only for errors.
    AccessorReader(const tinygltf::Model& gltf, int accessorIndex, const std::string& where) {
        accessor = &Element(gltf.accessors, accessorIndex, where + ": accessor");
        if (accessor->sparse.isSparse) {
            throw FormatError(where + " uses a sparse accessor, which is not supported");
        }
        if (accessor->bufferView < 0) {
            throw FormatError(where + " has an accessor without data");
        }
        const tinygltf::BufferView& view =
            Element(gltf.bufferViews, accessor->bufferView, where + ": buffer view");
        const tinygltf::Buffer& buffer = Element(gltf.buffers, view.buffer, where + ": buffer");
        components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor->type));
        componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor->componentType));
        // tinygltf answers a negative number for types it does not know; caught here, before the
        // product is cast to an unsigned size.
        if (components <= 0 || componentSize <= 0) {
            throw FormatError(where + " has an accessor of an unknown type");
        }
        const auto elementSize = static_cast<std::size_t>(components * componentSize);
        // A stride of 0 in the view means tightly packed elements. Interleaved data gives the
        // distance from one element to the next, such as 32 bytes for a position, a normal and a
        // texture coordinate in floats.
        stride = view.byteStride > 0 ? view.byteStride : elementSize;
        // Bytes from the accessor's start to the end of its last element.
        const std::size_t span =
            accessor->count == 0
                ? 0
                : CheckedAdd(CheckedMultiply(stride, accessor->count - 1, where), elementSize, where);
        // The last element needs only its own size, not a full stride: 10 positions of 12 bytes at
        // stride 32 span 32 * 9 + 12 = 300 bytes, not 320. The view is then checked against the
        // buffer and the accessor against the view, which together keep reads inside the buffer.
        const std::size_t viewEnd = CheckedAdd(view.byteOffset, view.byteLength, where);
        const std::size_t accessorEnd = CheckedAdd(accessor->byteOffset, span, where);
        if (viewEnd > buffer.data.size() || accessorEnd > view.byteLength) {
            throw FormatError(where + " reads past the end of its buffer");
        }
        data = buffer.data.data() + view.byteOffset + accessor->byteOffset;
    }

    std::size_t Count() const { return accessor->count; }
    int Components() const { return components; }

    // The index is not checked; callers stay below Count(). Components the accessor lacks keep the
    // fallback, so an RGB colour gets alpha 1, and components past the fourth are ignored.
    glm::vec4 Read(std::size_t index, glm::vec4 fallback = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) const {
        const unsigned char* element = data + stride * index;
        glm::vec4 value = fallback;
        for (int c = 0; c < components && c < 4; ++c) {
            value[c] = Component(element + c * componentSize);
        }
        return value;
    }

    // Indices are read as integers because a float holds consecutive whole numbers only up to
    // 2^24; a larger index sent through Read could come out as a different vertex.
    std::uint32_t ReadIndex(std::size_t index) const {
        const unsigned char* element = data + stride * index;
        switch (accessor->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *element;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            // Copied with memcpy since the element may not be aligned for its type inside the byte
            // buffer.
            std::uint16_t value = 0;
            std::memcpy(&value, element, sizeof(value));
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t value = 0;
            std::memcpy(&value, element, sizeof(value));
            return value;
        }
        default:
            throw FormatError("An index accessor must hold unsigned integers");
        }
    }

private:
    float Component(const unsigned char* at) const {
        const bool normalized = accessor->normalized;
        switch (accessor->componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float value = 0.0f;
            std::memcpy(&value, at, sizeof(value));
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? static_cast<float>(*at) / 255.0f : static_cast<float>(*at);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto value = static_cast<float>(static_cast<std::int8_t>(*at));
            // Signed types have one more negative step than positive: -128 / 127 is about -1.008,
            // so the result is clamped to -1. Normalised signed values therefore range from -1 to
            // 1.
            return normalized ? std::max(value / 127.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value = 0;
            std::memcpy(&value, at, sizeof(value));
            return normalized ? static_cast<float>(value) / 65535.0f : static_cast<float>(value);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t value = 0;
            std::memcpy(&value, at, sizeof(value));
            return normalized ? std::max(static_cast<float>(value) / 32767.0f, -1.0f)
                              : static_cast<float>(value);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t value = 0;
            std::memcpy(&value, at, sizeof(value));
            return static_cast<float>(value);
        }
        default:
            return 0.0f;
        }
    }

    const tinygltf::Accessor* accessor = nullptr;
    const unsigned char* data = nullptr;
    std::size_t stride = 0;
    int components = 0;
    int componentSize = 0;
};

// Builds smooth normals by summing the face normals around a vertex. The cross product's length is
// twice the triangle's area, so large faces weigh more: legs of 2 and 3 at a right angle add a
// vector of length 6, legs of 1 and 1 only one of length 1. Indices must already be checked
// against the vertices.
void ComputeNormals(MeshData& mesh) {
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.normal = glm::vec3(0.0f);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        MeshVertex& a = mesh.vertices[mesh.indices[i]];
        MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += face;
        b.normal += face;
        c.normal += face;
    }
    for (MeshVertex& vertex : mesh.vertices) {
        const float length = glm::length(vertex.normal);
        // Vertices used by no triangle, or only by degenerate ones, have a zero sum and get
        // straight up instead of a division by zero.
        vertex.normal = length > 0.0f ? vertex.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

// Reads one triangle primitive into its own vertex and index lists. Positions come first because
// their count sets the number of vertices; the other attributes are then laid over them. Only
// positions are required: colour falls back to the material, indices to file order and normals to
// computed ones.
ModelPrimitive ReadPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive,
                             const std::string& where) {
    ModelPrimitive result;
    glm::vec4 baseColor(1.0f);
    // A missing or out-of-range material is not an error: the primitive keeps white and takes no
    // material name from the file.
    if (primitive.material >= 0 && static_cast<std::size_t>(primitive.material) < gltf.materials.size()) {
        const tinygltf::Material& material = gltf.materials[static_cast<std::size_t>(primitive.material)];
        result.material = material.name;
        const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4) {
            baseColor = glm::vec4(factor[0], factor[1], factor[2], factor[3]);
        }
    }
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
        throw FormatError(where + " has no POSITION");
    }
    const AccessorReader positions(gltf, position->second, where);
    MeshData& mesh = result.mesh;
    mesh.vertices.resize(positions.Count());
    for (std::size_t i = 0; i < positions.Count(); ++i) {
        mesh.vertices[i].position = glm::vec3(positions.Read(i));
        mesh.vertices[i].color = baseColor;
    }
    // COLOR_0 replaces the base colour rather than multiplying it.
    if (const auto color = primitive.attributes.find("COLOR_0"); color != primitive.attributes.end()) {
        const AccessorReader colors(gltf, color->second, where + " COLOR_0");
        // Stops at the shorter of the two lists; vertices beyond the colours keep the base colour.
        for (std::size_t i = 0; i < colors.Count() && i < mesh.vertices.size(); ++i) {
            mesh.vertices[i].color = colors.Read(i, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        }
    }
    if (primitive.indices >= 0) {
        const AccessorReader indices(gltf, primitive.indices, where + " indices");
        mesh.indices.resize(indices.Count());
        for (std::size_t i = 0; i < indices.Count(); ++i) {
            mesh.indices[i] = indices.ReadIndex(i);
            // Checked while reading, since ComputeNormals uses these indices to address the
            // vertices directly.
            if (mesh.indices[i] >= mesh.vertices.size()) {
                throw FormatError(where + " has an index past its vertices");
            }
        }
    } else {
        // Without an index list the vertices are taken in file order, three per triangle, so the
        // rest of the code sees only indexed meshes.
        mesh.indices.resize(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
            mesh.indices[i] = static_cast<std::uint32_t>(i);
        }
    }
    // Drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
    mesh.indices.resize(mesh.indices.size() / 3 * 3);
    if (const auto normal = primitive.attributes.find("NORMAL"); normal != primitive.attributes.end()) {
        const AccessorReader normals(gltf, normal->second, where + " NORMAL");
        for (std::size_t i = 0; i < normals.Count() && i < mesh.vertices.size(); ++i) {
            mesh.vertices[i].normal = glm::vec3(normals.Read(i));
        }
    } else {
        ComputeNormals(mesh);
    }
    return result;
}

// Fills the node's translation, rotation and scale from either form glTF allows. A matrix wins and
// ends the function; otherwise the parts that are absent leave the values already in out.
void ReadNodeTransform(const tinygltf::Node& node, ModelNode& out) {
    if (node.matrix.size() == 16) {
        glm::mat4 matrix;
        for (int i = 0; i < 16; ++i) {
            // glTF stores matrices by column, as glm does: element 13 goes to column 3, row 1, the
            // y translation.
            matrix[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        }
        glm::vec3 skew;
        glm::vec4 perspective;
        // Skew and perspective are discarded, because a node holds only translation, rotation and
        // scale; a sheared matrix is therefore not reproduced exactly.
        glm::decompose(matrix, out.scale, out.rotation, out.translation, skew, perspective);
        return;
    }
    if (node.translation.size() == 3) {
        out.translation = glm::vec3(node.translation[0], node.translation[1], node.translation[2]);
    }
    if (node.rotation.size() == 4) {
        // glTF orders a quaternion x, y, z, w, but this glm constructor takes w first.
        out.rotation = glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    }
    if (node.scale.size() == 3) {
        out.scale = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
    }
}

/// Reads the buffers a text model names through the same checks as the model itself.
bool ReadReferencedFile(std::vector<unsigned char>* out, std::string* error, const std::string& path, void*) {
    // tinygltf expects a flag and a message from this callback, so an IoError is translated here
    // instead of being thrown through the library.
    try {
        const std::string bytes = InputFile::Read(path);
        out->assign(bytes.begin(), bytes.end());
        return true;
    } catch (const IoError& failure) {
        *error = failure.what();
        return false;
    }
}

/// Whether a file a text model names is there, without opening it (opening a FIFO would wait).
bool ReferencedFileExists(const std::string& path, void*) {
    std::error_code error;
    // The overload with an error code does not throw on a file system error; it returns false, and
    // the file counts as absent.
    return std::filesystem::exists(path, error);
}

/// Parses `bytes` as binary or text glTF; `file` names the model in errors.
tinygltf::Model Parse(const std::string& bytes, bool binary, const std::string& file,
                      const std::string& baseDir) {
    // tinygltf takes the length as an unsigned int; a larger size would be cut down by the cast
    // below and only part of the file parsed.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        throw FormatError("The model " + file + " is too large");
    }
    tinygltf::TinyGLTF loader;
    // Reporting success without decoding keeps a model loadable even when its images are in a
    // format tinygltf cannot decode.
    loader.SetImageLoader(
        [](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
           void*) {
            return true; // Models carry no textures the renderer uses.
        },
        nullptr);
    loader.SetFsCallbacks({&ReferencedFileExists, &tinygltf::ExpandFilePath, &ReadReferencedFile,
                           &tinygltf::WriteWholeFile, nullptr});
    tinygltf::Model gltf;
    std::string error;
    std::string warning;
    const auto length = static_cast<unsigned int>(bytes.size());
    // The base directory is where a model's relative buffer names are resolved.
    const bool ok = binary
                        ? loader.LoadBinaryFromMemory(&gltf, &error, &warning,
                                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      length, baseDir)
                        : loader.LoadASCIIFromString(&gltf, &error, &warning, bytes.data(), length, baseDir);
    if (!ok) {
        throw FormatError("The model " + file + " is not readable glTF: " + error);
    }
    if (!warning.empty()) {
        Log::Warning("Model " + file + ": " + warning);
    }
    return gltf;
}

/// Our model of a parsed glTF one, every index and size checked; `file` names it in errors.
Model Build(const tinygltf::Model& gltf, const std::string& file, const std::string& name) {
    Model model;
    model.name = name;
    // glTF node index to ours, for the animations.
    std::vector<int> nodeIndex(gltf.nodes.size(), -1);
    // Meshes shared by several nodes are read once.
    std::vector<std::vector<int>> meshPrimitives(gltf.meshes.size());
    // Kept apart from the index lists because a mesh without triangle primitives has an empty list
    // even after it was read; testing the list would read it, and log its warnings, again for each
    // node.
    std::vector<bool> meshRead(gltf.meshes.size(), false);

    // Adds a node and then its subtree, depth first, so a parent precedes its children in
    // model.nodes. It is a std::function because the lambda must call itself by name.
    const std::function<void(int, int, int)> addNode = [&](int gltfIndex, int parent, int depth) {
        // A node already mapped means a cycle or a second parent, and neither is a tree. The depth
        // limit, with roots at 0, bounds the recursion on long chains.
        if (gltfIndex < 0 || static_cast<std::size_t>(gltfIndex) >= gltf.nodes.size() || depth > 64 ||
            nodeIndex[static_cast<std::size_t>(gltfIndex)] >= 0) {
            throw FormatError("The model " + file + " has a broken node tree");
        }
        const tinygltf::Node& node = gltf.nodes[static_cast<std::size_t>(gltfIndex)];
        ModelNode out;
        out.name = node.name.empty() ? "node" + std::to_string(gltfIndex) : node.name;
        out.parent = parent;
        ReadNodeTransform(node, out);
        if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < gltf.meshes.size()) {
            const auto mesh = static_cast<std::size_t>(node.mesh);
            if (!meshRead[mesh]) {
                meshRead[mesh] = true;
                const tinygltf::Mesh& source = gltf.meshes[mesh];
                for (std::size_t p = 0; p < source.primitives.size(); ++p) {
                    const tinygltf::Primitive& primitive = source.primitives[p];
                    const std::string where = "Mesh " + source.name + " of " + file;
                    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
                        Log::Warning(where + ": only triangle primitives are drawn");
                        continue;
                    }
                    // The index is taken before the primitive is appended, so it is the position
                    // the new one will get. Skipped primitives leave no hole in the numbering.
                    meshPrimitives[mesh].push_back(static_cast<int>(model.primitives.size()));
                    model.primitives.push_back(ReadPrimitive(gltf, primitive, where));
                }
            }
            out.primitives = meshPrimitives[mesh];
        }
        const int index = static_cast<int>(model.nodes.size());
        // Recorded before the children are visited, so that a child pointing back to this node is
        // caught by the check above.
        nodeIndex[static_cast<std::size_t>(gltfIndex)] = index;
        model.nodes.push_back(std::move(out));
        for (int child : node.children) {
            addNode(child, index, depth + 1);
        }
    };
    // Only nodes reachable from one scene are loaded: the default one, or the first when none is
    // named. A file without scenes gives a model with no nodes.
    if (!gltf.scenes.empty()) {
        const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
        for (int root : Element(gltf.scenes, sceneIndex, "The model " + file + ": scene").nodes) {
            addNode(root, -1, 0);
        }
    }

    for (const tinygltf::Animation& animation : gltf.animations) {
        AnimationClip clip;
        clip.name = animation.name;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            // Channels whose node is absent or outside the loaded scene, or whose sampler does not
            // exist, are dropped without failing the model.
            if (channel.target_node < 0 ||
                static_cast<std::size_t>(channel.target_node) >= nodeIndex.size() ||
                nodeIndex[static_cast<std::size_t>(channel.target_node)] < 0 || channel.sampler < 0 ||
                static_cast<std::size_t>(channel.sampler) >= animation.samplers.size()) {
                continue;
            }
            AnimationChannel out;
            out.node = nodeIndex[static_cast<std::size_t>(channel.target_node)];
            if (channel.target_path == "translation") {
                out.path = ChannelPath::Translation;
            } else if (channel.target_path == "rotation") {
                out.path = ChannelPath::Rotation;
            } else if (channel.target_path == "scale") {
                out.path = ChannelPath::Scale;
            } else {
                // Other targets, such as morph weights, have no counterpart in the clip.
                continue;
            }
            const tinygltf::AnimationSampler& sampler =
                animation.samplers[static_cast<std::size_t>(channel.sampler)];
            const std::string where = "Animation " + animation.name + " of " + file;
            const AccessorReader input(gltf, sampler.input, where);
            const AccessorReader output(gltf, sampler.output, where);
            out.step = sampler.interpolation == "STEP";
            // Cubic splines store in-tangent, value, out-tangent per key: keep the values, blend linearly.
            const bool cubic = sampler.interpolation == "CUBICSPLINE";
            const std::size_t perKey = cubic ? 3 : 1;
            // Four cubic keys need 4 * 3 = 12 values. Checked before the loop because Read does
            // not check its index; surplus values are ignored.
            if (output.Count() < CheckedMultiply(input.Count(), perKey, where)) {
                throw FormatError(where + " has fewer values than key times");
            }
            for (std::size_t k = 0; k < input.Count(); ++k) {
                // Equal neighbouring times are accepted; only a step backwards or a value that is
                // not finite is refused.
                const float time = input.Read(k).x;
                // Sampling searches the times, which only works on finite ones in order.
                if (!std::isfinite(time) || (!out.times.empty() && time < out.times.back())) {
                    throw FormatError(where + " has key times out of order");
                }
                out.times.push_back(time);
                // For cubic key 2 this reads element 2 * 3 + 1 = 7, the value between its
                // in-tangent (6) and out-tangent (8).
                out.values.push_back(output.Read(k * perKey + (cubic ? 1 : 0)));
            }
            if (!out.times.empty()) {
                // The clip lasts until the latest key of its channels, which need not end
                // together.
                clip.duration = std::max(clip.duration, out.times.back());
            }
            clip.channels.push_back(std::move(out));
        }
        // Added even when no channel survived, so clips keep the file's order and numbering.
        model.clips.push_back(std::move(clip));
    }
    return model;
}

} // namespace

Model GltfLoader::Load(const std::filesystem::path& path) {
    const std::string file = path.string();
    // Only the exact extension .glb selects the binary parser; other names are read as text. The
    // parent directory lets a text model find the buffers beside it.
    const tinygltf::Model gltf =
        Parse(InputFile::Read(path), path.extension() == ".glb", file, path.parent_path().string());
    return Build(gltf, file, path.stem().string());
}

Model GltfLoader::FromGlb(const std::string& bytes, const std::string& name) {
    // The name doubles as the file in error messages, since there is no path, and the base
    // directory is left empty.
    return Build(Parse(bytes, true, name, ""), name, name);
}

} // namespace engine
