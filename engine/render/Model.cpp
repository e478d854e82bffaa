/*
 * Poses a model's node hierarchy and measures the result. A pose starts from the rest transforms,
 * lets a clip's channels replace single properties, then multiplies each local matrix by its
 * parent's in one forward pass, which relies on parents standing before their children. The bounds
 * and the triangle count walk the nodes rather than the primitives, so a primitive drawn by two
 * nodes is counted in both places.
 */
#include "engine/render/Model.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Equals translation * rotation * scale without the full products: scaling the rotation's columns
// applies the scale first, and the last column holds the translation.
glm::mat4 Compose(const glm::vec3& translation, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 matrix = glm::mat4_cast(rotation);
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = glm::vec4(translation, 1.0f);
    return matrix;
}

// Needs key times in ascending order and a value for each time. Outside the keys the first or last
// value holds.
glm::vec4 Sample(const AnimationChannel& channel, float time) {
    const std::vector<float>& times = channel.times;
    if (times.empty()) {
        return glm::vec4(0.0f);
    }
    if (time <= times.front()) {
        return channel.values.front();
    }
    if (time >= times.back()) {
        return channel.values.back();
    }
    // Finds the first key strictly after the time. The two checks above guarantee a key on both
    // sides: with keys at 0, 1 and 2, time 1 gives next = 2 and previous = 1, so t is 0 and key 1
    // is hit exactly.
    const auto upper = std::upper_bound(times.begin(), times.end(), time);
    const auto next = static_cast<std::size_t>(upper - times.begin());
    const std::size_t previous = next - 1;
    if (channel.step) {
        return channel.values[previous];
    }
    const float span = times[next] - times[previous];
    const float t = span > 0.0f ? (time - times[previous]) / span : 0.0f;
    const glm::vec4& a = channel.values[previous];
    const glm::vec4& b = channel.values[next];
    if (channel.path == ChannelPath::Rotation) {
        // The quaternion constructor takes w first, while the channel stores xyzw.
        const glm::quat qa(a.w, a.x, a.y, a.z);
        const glm::quat qb(b.w, b.x, b.y, b.z);
        const glm::quat q = glm::slerp(qa, qb, t);
        return {q.x, q.y, q.z, q.w};
    }
    return a + (b - a) * t;
}

} // namespace

void MeshData::Bounds(glm::vec3& outMin, glm::vec3& outMax) const {
    if (vertices.empty()) {
        outMin = outMax = glm::vec3(0.0f);
        return;
    }
    // An inside-out box, so the first vertex sets both corners. The upper one needs lowest(),
    // since min() is the smallest positive float.
    outMin = glm::vec3(std::numeric_limits<float>::max());
    outMax = glm::vec3(std::numeric_limits<float>::lowest());
    for (const MeshVertex& vertex : vertices) {
        outMin = glm::min(outMin, vertex.position);
        outMax = glm::max(outMax, vertex.position);
    }
}

Model Model::FromMesh(std::string modelName, MeshData mesh, std::string material) {
    Model model;
    // Copied here because the node below takes the string by move.
    model.name = modelName;
    model.primitives.push_back({std::move(mesh), std::move(material)});
    ModelNode node;
    node.name = std::move(modelName);
    node.primitives.push_back(0);
    model.nodes.push_back(std::move(node));
    return model;
}

// The pointer leads into the clips vector, so it holds only until that vector changes. Among equal
// names the first wins.
const AnimationClip* Model::FindClip(std::string_view clipName) const {
    for (const AnimationClip& clip : clips) {
        if (clip.name == clipName) {
            return &clip;
        }
    }
    return nullptr;
}

int Model::FindNode(std::string_view nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == nodeName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Model::Pose(const AnimationClip* clip, float time, std::vector<glm::mat4>& outMatrices) const {
    outMatrices.resize(nodes.size());
    // A clip without channels moves nothing, so it takes the rest path too.
    if (clip == nullptr || clip->channels.empty()) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const ModelNode& node = nodes[i];
            const glm::mat4 local = Compose(node.translation, node.rotation, node.scale);
            outMatrices[i] =
                node.parent >= 0 ? outMatrices[static_cast<std::size_t>(node.parent)] * local : local;
        }
        return;
    }
    // Channels override the rest values of the nodes they name; locals go through the output first.
    struct Local {
        glm::vec3 translation;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // Scratch space kept between calls to save an allocation per pose, one per thread so that
    // threads can pose at once. The loop below overwrites what the last call left.
    thread_local std::vector<Local> locals;
    locals.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        locals[i] = {nodes[i].translation, nodes[i].rotation, nodes[i].scale};
    }
    // Time does not wrap here: past its end a clip holds its final pose, so looping is up to the
    // caller. The duration must not be negative, as clamp needs ordered limits.
    const float clamped = std::clamp(time, 0.0f, clip->duration);
    for (const AnimationChannel& channel : clip->channels) {
        if (channel.node < 0 || static_cast<std::size_t>(channel.node) >= nodes.size()) {
            continue;
        }
        const glm::vec4 value = Sample(channel, clamped);
        Local& local = locals[static_cast<std::size_t>(channel.node)];
        switch (channel.path) {
        case ChannelPath::Translation:
            local.translation = glm::vec3(value);
            break;
        case ChannelPath::Rotation:
            // Compose expects a unit quaternion; any other length would distort the node's matrix.
            local.rotation = glm::normalize(glm::quat(value.w, value.x, value.y, value.z));
            break;
        case ChannelPath::Scale:
            local.scale = glm::vec3(value);
            break;
        }
    }
    // Runs only after all channels are applied, because a parent's matrix feeds every node below
    // it.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const glm::mat4 local = Compose(locals[i].translation, locals[i].rotation, locals[i].scale);
        const int parent = nodes[i].parent;
        outMatrices[i] = parent >= 0 ? outMatrices[static_cast<std::size_t>(parent)] * local : local;
    }
}

// Transforms each vertex instead of the corners of a mesh's box, which keeps the result tight
// around rotated nodes.
void Model::Bounds(glm::vec3& outMin, glm::vec3& outMax) const {
    std::vector<glm::mat4> matrices;
    Pose(nullptr, 0.0f, matrices);
    bool any = false;
    outMin = glm::vec3(std::numeric_limits<float>::max());
    outMax = glm::vec3(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (int primitive : nodes[i].primitives) {
            for (const MeshVertex& vertex : primitives[static_cast<std::size_t>(primitive)].mesh.vertices) {
                const glm::vec3 point = glm::vec3(matrices[i] * glm::vec4(vertex.position, 1.0f));
                outMin = glm::min(outMin, point);
                outMax = glm::max(outMax, point);
                any = true;
            }
        }
    }
    // Nodes may exist without drawing a vertex, which would leave the box inside out.
    if (!any) {
        outMin = outMax = glm::vec3(0.0f);
    }
}

// A primitive of 12 triangles drawn by two nodes adds 24.
std::int64_t Model::TriangleCount() const {
    std::int64_t count = 0;
    for (const ModelNode& node : nodes) {
        for (int primitive : node.primitives) {
            count += static_cast<std::int64_t>(
                primitives[static_cast<std::size_t>(primitive)].mesh.indices.size() / 3);
        }
    }
    return count;
}

} // namespace engine
