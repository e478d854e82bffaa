#pragma once

#include <vector>

namespace game {

/// A curve through keys with tangents (cubic Hermite between neighbours), holding its first and last
/// values outside its keys. The default runs from (0, 0) to (1, 1) flat at both ends: 3t² − 2t³.
class AttractionCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AttractionCurve() : keys{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}} {}
    /// Keys in ascending time; an empty list evaluates to 0.
    explicit AttractionCurve(std::vector<Key> keys) : keys(std::move(keys)) {}

    const std::vector<Key>& Keys() const { return keys; }

    /// The value at `time`.
    float Evaluate(float time) const {
        if (keys.empty()) {
            return 0.0f;
        }
        if (time <= keys.front().time) {
            return keys.front().value;
        }
        if (time >= keys.back().time) {
            return keys.back().value;
        }
        std::size_t next = 1;
        while (keys[next].time < time) {
            ++next;
        }
        const Key& a = keys[next - 1];
        const Key& b = keys[next];
        const float span = b.time - a.time;
        if (span <= 0.0f) {
            return b.value;
        }
        const float t = (time - a.time) / span;
        const float t2 = t * t;
        const float t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
               (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
    }

private:
    std::vector<Key> keys;
};

} // namespace game
