// Draws the triangles a compute kernel appended to _DrawTriangles: vertex i of the draw is vertex i % 3
// of triangle i / 3, already in world space.
struct DrawVertex {
    float px, py, pz;
    float nx, ny, nz;
};
layout(std430) readonly buffer _DrawTriangles { DrawVertex drawVertices[]; };

uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;

void main() {
    DrawVertex vertex = drawVertices[gl_VertexID];
    vWorld = vec3(vertex.px, vertex.py, vertex.pz);
    vNormal = vec3(vertex.nx, vertex.ny, vertex.nz);
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
