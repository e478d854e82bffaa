// Binary glTF models: any bytes either load or fail with a format error, and a loaded model can be
// bounded and posed by each of its clips. The seeds are crafted models whose counts, offsets and indices
// once wrapped the loader's size checks or named missing parts.
#include "engine/core/Errors.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::Model model =
            engine::GltfLoader::FromGlb(std::string(reinterpret_cast<const char*>(data), size), "fuzz.glb");
        glm::vec3 low;
        glm::vec3 high;
        model.Bounds(low, high);
        std::vector<glm::mat4> pose;
        model.Pose(nullptr, 0.0f, pose);
        for (const engine::AnimationClip& clip : model.clips) {
            model.Pose(&clip, clip.duration * 0.5f, pose);
        }
    } catch (const engine::FormatError&) {
    }
    return 0;
}
