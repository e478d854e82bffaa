#pragma once

#include "engine/render/Model.h"

#include <optional>
#include <string_view>

namespace engine {

/// Built-in shapes, white, centred on the origin, one unit across.
class MeshShapes {
public:
    static MeshData Cube();
    /// A UV sphere of diameter 1.
    static MeshData Sphere(int segments = 24, int rings = 16);
    /// A square in the XZ plane facing +y.
    static MeshData Plane();
    /// A square in the XY plane facing +z.
    static MeshData Quad();
    /// A flat grid of `quadsX` x `quadsZ` unit quads (two triangles each) on y = 0, centred, facing up.
    static MeshData Grid(int quadsX, int quadsZ);
    /// The shape a built-in model name asks for ("#Cube", "#Sphere", "#Plane", "#Quad"), or none.
    static std::optional<MeshData> ForName(std::string_view name);
};

} // namespace engine
