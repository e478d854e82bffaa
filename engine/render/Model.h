#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Linear RGBA.
    glm::vec4 color{1.0f};
};

/// Indexed triangles.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// The box around the vertices (zero when empty).
    void Bounds(glm::vec3& outMin, glm::vec3& outMax) const;
};

/// One mesh of a model with the engine material it asks for ("" for the renderer's default).
struct ModelPrimitive {
    MeshData mesh;
    std::string material;
};

/// A node of a model's hierarchy: a rest transform relative to its parent and the primitives it draws.
struct ModelNode {
    std::string name;
    /// Index of the parent node, -1 for a root; parents always come before their children.
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<int> primitives;
};

enum class ChannelPath { Translation, Rotation, Scale };

/// Keyframes of one property of one node.
struct AnimationChannel {
    int node = 0;
    ChannelPath path = ChannelPath::Translation;
    /// STEP holds each key until the next; otherwise keys blend linearly (rotations by slerp).
    bool step = false;
    std::vector<float> times;
    /// xyz for translation and scale, a quaternion as xyzw for rotation.
    std::vector<glm::vec4> values;
};

/// A named clip of node-transform keyframes.
struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    std::vector<AnimationChannel> channels;
};

/// A model as loaded: a node hierarchy with primitives, and animation clips that move its nodes.
class Model {
public:
    std::string name;
    std::vector<ModelNode> nodes;
    std::vector<ModelPrimitive> primitives;
    std::vector<AnimationClip> clips;

    /// A one-node model of `mesh`.
    static Model FromMesh(std::string modelName, MeshData mesh, std::string material = {});

    /// The clip of that name, or null.
    const AnimationClip* FindClip(std::string_view clipName) const;
    /// The node of that name, or -1.
    int FindNode(std::string_view nodeName) const;

    /// Each node's matrix relative to the model, posed by `clip` at `time` seconds (clamped to the clip);
    /// a null clip gives the rest pose. `outMatrices` is resized to the node count.
    void Pose(const AnimationClip* clip, float time, std::vector<glm::mat4>& outMatrices) const;

    /// The box around every primitive in the rest pose, in model space.
    void Bounds(glm::vec3& outMin, glm::vec3& outMax) const;
    /// Triangles of one full draw of the model.
    std::int64_t TriangleCount() const;
};

} // namespace engine
