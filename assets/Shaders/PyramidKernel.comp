// Grows a pyramid over every source triangle: three side faces meeting at an apex above the triangle's
// centre, appended to _DrawTriangles in world space.
#pragma kernel Main

struct SourceVertex {
    float px, py, pz;
    float u, v;
};
struct DrawVertex {
    float px, py, pz;
    float nx, ny, nz;
};
struct DrawTriangle {
    DrawVertex vertices[3];
};

layout(std430) readonly buffer _SourceVertices { SourceVertex sourceVertices[]; };
layout(std430) readonly buffer _SourceTriangles { uint sourceTriangles[]; };
layout(std430) writeonly buffer _DrawTriangles { DrawTriangle drawTriangles[]; };
layout(std430) buffer _DrawTrianglesCounter { uint drawTriangleCount; };

uniform int _NumSourceTriangles;
uniform mat4 _LocalToWorld;
uniform float _PyramidHeight;

#ifdef KERNEL_Main
layout(local_size_x = 64) in;
#endif

vec3 WorldPosition(uint index) {
    SourceVertex source = sourceVertices[index];
    return (_LocalToWorld * vec4(source.px, source.py, source.pz, 1.0)).xyz;
}

DrawVertex MakeVertex(vec3 position, vec3 normal) {
    return DrawVertex(position.x, position.y, position.z, normal.x, normal.y, normal.z);
}

void Append(vec3 a, vec3 b, vec3 c) {
    vec3 normal = cross(b - a, c - a);
    float length2 = dot(normal, normal);
    normal = length2 > 1e-20 ? normal * inversesqrt(length2) : vec3(0.0, 1.0, 0.0);
    uint slot = atomicAdd(drawTriangleCount, 1u);
    if (slot < uint(drawTriangles.length())) {
        drawTriangles[slot] = DrawTriangle(DrawVertex[3](MakeVertex(a, normal), MakeVertex(b, normal), MakeVertex(c, normal)));
    }
}

void Main() {
    uint triangle = gl_GlobalInvocationID.x;
    if (triangle >= uint(_NumSourceTriangles)) {
        return;
    }
    vec3 a = WorldPosition(sourceTriangles[triangle * 3u]);
    vec3 b = WorldPosition(sourceTriangles[triangle * 3u + 1u]);
    vec3 c = WorldPosition(sourceTriangles[triangle * 3u + 2u]);
    vec3 faceNormal = cross(b - a, c - a);
    float length2 = dot(faceNormal, faceNormal);
    faceNormal = length2 > 1e-20 ? faceNormal * inversesqrt(length2) : vec3(0.0);
    // The height is in the object's units: scale it like the object's up axis.
    float scale = length((_LocalToWorld * vec4(0.0, 1.0, 0.0, 0.0)).xyz);
    vec3 apex = (a + b + c) / 3.0 + faceNormal * _PyramidHeight * scale;
    Append(a, b, apex);
    Append(b, c, apex);
    Append(c, a, apex);
}
