/*
 * Holds the GLSL text of five programs as constants, each a ShaderSource pairing a name with a
 * vertex and a fragment stage. The two mesh programs are joined from shared pieces during static
 * initialization, so a change to the lighting or the vertex inputs reaches both. Their
 * ShaderSource entries point into the joined strings, which therefore have to be defined above
 * them. No source has a #version line, so whatever compiles them has to put one in front.
 */
#include "engine/render/Shaders.h"

#include <string>

namespace engine {

namespace {

// The lighting both mesh programs share: one directional light, wrapped diffuse, a Blinn-Phong highlight,
// a rim at grazing angles, a sky-tinted ambient, the hit flash, and the conversion for display.
const char* const MeshLighting = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uMaterialColor;
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
uniform int uUnlit;
vec4 Shade(vec4 vertexColor, vec3 normal, vec3 world, vec4 flash) {
    vec4 base = vertexColor * uMaterialColor;
    vec3 color = base.rgb;
    if (uUnlit == 0) {
        vec3 v = normalize(uCameraPosition - world);
        vec3 n = normalize(normal);
        // Faces seen from behind (open or two-sided meshes) light as their front.
        if (dot(n, v) < 0.0) {
            n = -n;
        }
        vec3 l = -uLightDirection;
        float ndl = dot(n, l);
        // Wrapped diffuse keeps the shadow side soft and readable.
        float diffuse = max(ndl, 0.0) * 0.75 + (ndl * 0.5 + 0.5) * 0.25;
        vec3 h = normalize(l + v);
        float specular = ndl > 0.0 && uSpecular > 0.0 ? uSpecular * pow(max(dot(n, h), 0.0), uShininess) : 0.0;
        float grazing = 1.0 - max(dot(n, v), 0.0);
        float rim = uRim * grazing * grazing * grazing;
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        color = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular +
                (uAmbient + uLightColor) * rim * 0.5;
    }
    color = mix(color, flash.rgb, flash.a);
    // Colours are linear; the target is not an sRGB surface.
    return vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
}
)";

// Per-vertex inputs (position, normal, colour) and per-instance ones (the three rows of the affine world
// matrix, tint, flash); the world position and normal of the vertex.
const char* const MeshVertexInputs = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModelRow0;
layout(location = 4) in vec4 aModelRow1;
layout(location = 5) in vec4 aModelRow2;
layout(location = 6) in vec4 aTint;
layout(location = 7) in vec4 aFlash;
uniform mat4 uViewProjection;
vec3 WorldNormal() {
    // Inverse transpose of rotation times scale, without an inverse: divide by the squared scales.
    mat3 m = transpose(mat3(aModelRow0.xyz, aModelRow1.xyz, aModelRow2.xyz));
    vec3 inverseScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    return m * (aNormal * inverseScale2);
}
vec4 WorldPosition() {
    vec4 position = vec4(aPosition, 1.0);
    return vec4(dot(aModelRow0, position), dot(aModelRow1, position), dot(aModelRow2, position), 1.0);
}
)";

// Vertex stage for per-pixel lighting: it hands the world normal and position on for Shade to use
// later. vFlash is flat because it is the same across an instance. The outputs have to match the
// inputs of MeshFragment in name and type.
const std::string MeshVertex = std::string(MeshVertexInputs) + R"(
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
flat out vec4 vFlash;
void main() {
    vec4 world = WorldPosition();
    vNormal = WorldNormal();
    vWorld = world.xyz;
    vColor = aColor * aTint;
    vFlash = aFlash;
    gl_Position = uViewProjection * world;
}
)";

// Interpolation between vertices changes the normal's length, which Shade puts right by
// normalizing it again for each pixel.
const std::string MeshFragment = std::string(MeshLighting) + R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
flat in vec4 vFlash;
out vec4 fragColor;
void main() {
    fragColor = Shade(vColor, vNormal, vWorld, vFlash);
}
)";

// Shade runs once per vertex here, so the uniforms of MeshLighting belong to the vertex stage in
// this program. The colour handed on is already converted for display, and those converted values
// are interpolated across the face.
const std::string MeshVertexLitVertex = std::string(MeshVertexInputs) + MeshLighting + R"(
out vec4 vColor;
void main() {
    vec4 world = WorldPosition();
    vColor = Shade(aColor * aTint, WorldNormal(), world.xyz, aFlash);
    gl_Position = uViewProjection * world;
}
)";

const char* const MeshVertexLitFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

} // namespace

const ShaderSource MeshShader = {"Mesh", MeshVertex.c_str(), MeshFragment.c_str()};

const ShaderSource MeshVertexLitShader = {"MeshVertexLit", MeshVertexLitVertex.c_str(), MeshVertexLitFragment};

// The quad needs no corner data: gl_VertexID 0 to 3 gives (-1,-1), (1,-1), (-1,1), (1,1), the
// order of a triangle strip, while the attributes stay the same for all four. It lies flat in x
// and z: centre (2,0,3) with radius 0.5 puts vertex 3 at (2.5,0,3.5). Alpha is full up to 0.35 of
// the radius and zero from the rim outwards, so the quad's corners vanish under blending.
const ShaderSource BlobShadowShader = {"BlobShadow", R"(layout(location = 0) in vec4 aCenterRadius;
layout(location = 1) in float aStrength;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vLocal = corner;
    vStrength = aStrength;
    vec3 world = aCenterRadius.xyz + vec3(corner.x, 0.0, corner.y) * aCenterRadius.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)",
                                       R"(in vec2 vLocal;
in float vStrength;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float alpha = vStrength * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(0.05, 0.06, 0.12, alpha);
}
)"};

// Corners come from gl_VertexID as for the blob shadow, but spread along the camera's axes. The w
// here is a full width, hence the half: size 2 reaches 1 to each side. Pixels beyond the circle
// are discarded, so they write no depth either; inside, alpha starts to fall at 0.55 of the
// radius.
const ShaderSource ParticleShader = {"Particle", R"(layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vLocal = corner;
    vColor = aColor;
    vec3 world = aPositionSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (aPositionSize.w * 0.5);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)",
                                     R"(in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    if (r > 1.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.55, 1.0, r)));
}
)"};

// Positions are in world space already, so there is no model matrix. The colour goes out as given,
// without the display conversion the meshes get.
const ShaderSource TrailShader = {"Trail", R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                                  R"(in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)"};

} // namespace engine
