#pragma once

#include "tools/modelgen/Mesh.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace modelgen {

/// A rigid part: a node with its rest transform (relative to its parent) and its geometry, one mesh
/// per engine material name.
struct Part {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::map<std::string, Mesh> meshes;
};

enum class ChannelPath { Translation, Rotation, Scale };

/// Keys of one part's translation, rotation or scale. Rotations are quaternions as (x, y, z, w);
/// translations and scales use x, y, z.
struct Channel {
    int part = 0;
    ChannelPath path = ChannelPath::Rotation;
    std::vector<float> times;
    std::vector<glm::vec4> values;
};

/// A named node-transform animation.
struct Clip {
    std::string name;
    float duration = 1.0f;
    bool loop = true;
    std::vector<Channel> channels;
};

/// A model as the generator builds it: part 0 is the root, named after the model.
class Model {
public:
    explicit Model(std::string name);

    const std::string& Name() const { return parts.front().name; }

    /// Adds a part under `parent` at `translation`, turned by Euler `degrees` (see `Euler`); returns its
    /// index.
    int AddPart(const std::string& name, int parent, const glm::vec3& translation,
                const glm::vec3& degrees = glm::vec3(0.0f));
    /// The part's mesh drawn with `material` (created empty when new).
    Mesh& MeshOf(int part, const std::string& material);
    /// Index of the part named `name`, or -1.
    int Find(const std::string& name) const;

    /// Adds a clip (the reference stays valid); loops end on the pose they start with.
    Clip& AddClip(const std::string& name, float duration, bool loop);
    /// Samples `offset(t)` at `keys` + 1 even times over the clip into a channel of `part`: Euler degrees
    /// on top of the rest rotation, a move from the rest translation, or a factor on the rest scale.
    void Animate(Clip& clip, int part, ChannelPath path, int keys,
                 const std::function<glm::vec3(float)>& offset) const;

    /// Each part's local-to-model matrix, posed by `clip` at `time` (the rest pose without a clip).
    std::vector<glm::mat4> PartMatrices(const Clip* clip = nullptr, float time = 0.0f) const;
    /// Model-space bounds of all geometry in the rest pose, as (min, max).
    std::pair<glm::vec3, glm::vec3> Bounds() const;

    std::vector<Part> parts;
    std::deque<Clip> clips; // a deque, so that a clip stays put while the next is added
};

} // namespace modelgen
