#pragma once

#include "tools/modelgen/Model.h"

#include <filesystem>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace modelgen {

/// A tiny CPU rasteriser for looking at models without a GPU: orthographic views, vertex colour with
/// diffuse light, a specular highlight and rim on glossy materials, a depth buffer, 2x supersampling.
class Preview {
public:
    /// Where a model is drawn: a cell of the picture and a camera around it.
    struct View {
        int x = 0;
        int y = 0;
        int size = 256;
        float yawDegrees = 0.0f;    // 0 looks at the model's front (+z side)
        float pitchDegrees = 45.0f; // 90 looks straight down
        /// Metres across the cell; 0 fits the model.
        float span = 0.0f;
        /// The point at the middle of the cell; the model's centre when not given.
        std::optional<glm::vec3> centre;
    };

    Preview(int width, int height);

    /// Draws `model` posed by `clip` at `time` (the rest pose without a clip).
    void Draw(const Model& model, const View& view, const Clip* clip = nullptr, float time = 0.0f,
              const glm::mat4& placement = glm::mat4(1.0f));
    /// Writes the picture as a PNG; returns false when it cannot.
    bool WritePng(const std::filesystem::path& path) const;

private:
    int width;
    int height;
    std::vector<glm::vec3> color;
    std::vector<float> depth;
};

/// Writes one contact sheet per model into `dir` (four views, then each clip at four moments),
/// `Overview.png` with every small model side by side at one scale, and, when the arena is among them,
/// `Arena540x960.png`: the models placed on it as the game's camera frames a run. Returns the files written.
std::vector<std::filesystem::path> WritePreviews(const std::vector<Model>& models,
                                                 const std::filesystem::path& dir);

} // namespace modelgen
