/*
 * Holds a tree of rigid parts and turns it, with an optional animation clip, into one model-space
 * matrix per part. Parts sit in a flat list where a parent's index is lower than its child's, so a
 * single forward pass can chain the transforms. Animate bakes offsets and the rest pose together
 * into absolute keys, and PartMatrices samples those keys in place of the rest values. A part's
 * rest pose must therefore be final before it is animated.
 */
#include "tools/modelgen/Model.h"

#include "tools/modelgen/Shapes.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace modelgen {

namespace {

// Needs at least one key and ascending times. Time is clamped, not wrapped: before the first key
// or after the last, the end value holds, even for a looping clip.
glm::vec4 Sample(const Channel& channel, float time) {
    const std::vector<float>& times = channel.times;
    if (time <= times.front()) {
        return channel.values.front();
    }
    if (time >= times.back()) {
        return channel.values.back();
    }
    // The early returns leave `time` strictly between the end keys, so both neighbours exist. With
    // times 0, 0.5 and 1, a time of 0.75 gives next = 2, previous = 1 and f = 0.5.
    const auto next =
        static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const std::size_t previous = next - 1;
    const float f = (time - times[previous]) / (times[next] - times[previous]);
    const glm::vec4& a = channel.values[previous];
    const glm::vec4& b = channel.values[next];
    if (channel.path == ChannelPath::Rotation) {
        // glm::quat takes w first, while a channel stores it last.
        const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), f);
        return {q.x, q.y, q.z, q.w};
    }
    return a + (b - a) * f;
}

} // namespace

Model::Model(std::string name) {
    Part root;
    root.name = std::move(name);
    parts.push_back(std::move(root));
}

int Model::AddPart(const std::string& name, int parent, const glm::vec3& translation,
                   const glm::vec3& degrees) {
    // Rejecting negative parents keeps the constructor's part the only root made here, and the
    // upper check gives the parent-first order that PartMatrices relies on.
    if (parent < 0 || parent >= static_cast<int>(parts.size())) {
        throw std::invalid_argument("part " + name + " needs an earlier part as its parent");
    }
    Part part;
    part.name = name;
    part.parent = parent;
    part.translation = translation;
    part.rotation = Euler(degrees);
    parts.push_back(std::move(part));
    return static_cast<int>(parts.size() - 1);
}

Mesh& Model::MeshOf(int part, const std::string& material) {
    return parts.at(static_cast<std::size_t>(part)).meshes[material];
}

// Names are not checked for duplicates; the first match wins, and the model's own name finds the
// root at 0.
int Model::Find(const std::string& name) const {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Clip& Model::AddClip(const std::string& name, float duration, bool loop) {
    Clip clip;
    clip.name = name;
    clip.duration = duration;
    clip.loop = loop;
    clips.push_back(std::move(clip));
    return clips.back();
}

// `keys` must be at least 1, as it divides the duration. A looping clip of 2 seconds with 4 keys
// gets times 0, 0.5, 1, 1.5 and 2, the last holding offset(0).
void Model::Animate(Clip& clip, int part, ChannelPath path, int keys,
                    const std::function<glm::vec3(float)>& offset) const {
    const Part& rest = parts.at(static_cast<std::size_t>(part));
    Channel channel;
    channel.part = part;
    channel.path = path;
    for (int k = 0; k <= keys; ++k) {
        // A loop's last key repeats its first exactly, so it wraps without a seam.
        const int sampled = clip.loop && k == keys ? 0 : k;
        const float t = clip.duration * static_cast<float>(sampled) / static_cast<float>(keys);
        const glm::vec3 value = offset(t);
        channel.times.push_back(clip.duration * static_cast<float>(k) / static_cast<float>(keys));
        switch (path) {
        case ChannelPath::Translation:
            channel.values.emplace_back(rest.translation + value, 0.0f);
            break;
        case ChannelPath::Scale:
            channel.values.emplace_back(rest.scale * value, 0.0f);
            break;
        case ChannelPath::Rotation: {
            // The offset is multiplied on the right, so it turns about the part's own rested axes
            // rather than its parent's.
            const glm::quat q = glm::normalize(rest.rotation * Euler(value));
            channel.values.emplace_back(q.x, q.y, q.z, q.w);
            break;
        }
        }
    }
    clip.channels.push_back(std::move(channel));
}

std::vector<glm::mat4> Model::PartMatrices(const Clip* clip, float time) const {
    std::vector<glm::vec3> translations;
    std::vector<glm::quat> rotations;
    std::vector<glm::vec3> scales;
    for (const Part& part : parts) {
        translations.push_back(part.translation);
        rotations.push_back(part.rotation);
        scales.push_back(part.scale);
    }
    // A sampled value replaces the rest value, and a later channel for the same part and path
    // overrides an earlier one. Part indices are not checked, so the clip must belong to this
    // model.
    if (clip != nullptr) {
        for (const Channel& channel : clip->channels) {
            const glm::vec4 v = Sample(channel, time);
            const auto i = static_cast<std::size_t>(channel.part);
            switch (channel.path) {
            case ChannelPath::Translation:
                translations[i] = glm::vec3(v);
                break;
            case ChannelPath::Scale:
                scales[i] = glm::vec3(v);
                break;
            case ChannelPath::Rotation:
                rotations[i] = glm::quat(v.w, v.x, v.y, v.z);
                break;
            }
        }
    }
    std::vector<glm::mat4> matrices(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), translations[i]) * glm::toMat4(rotations[i]) *
                                glm::scale(glm::mat4(1.0f), scales[i]);
        // Parents come before their children.
        matrices[i] =
            parts[i].parent < 0 ? local : matrices[static_cast<std::size_t>(parts[i].parent)] * local;
    }
    return matrices;
}

// Transforms each vertex rather than a box per part, so the result is tight. Without vertices the
// minimum stays above the maximum.
std::pair<glm::vec3, glm::vec3> Model::Bounds() const {
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    const std::vector<glm::mat4> matrices = PartMatrices();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (const auto& [material, mesh] : parts[i].meshes) {
            for (const glm::vec3& p : mesh.positions) {
                const glm::vec3 q(matrices[i] * glm::vec4(p, 1.0f));
                low = glm::min(low, q);
                high = glm::max(high, q);
            }
        }
    }
    return {low, high};
}

} // namespace modelgen
