// Instanced grass blades over a patch: blade i sits in cell i / BLADES_PER_CELL of a grid of
// _Tessellation x _Tessellation cells, and is a strip of seven vertices (three segments and a tip). Wind
// sways the blades, characters within _ForceRange push them away, and with ENABLE_TRAIL the points they
// passed keep the grass pressed down for a while. With ENABLE_DIST_LOD the density falls from the full
// grid at _TessellationMinDist from the camera to one blade group per cell at _TessellationMaxDist.
#define BLADES_PER_CELL 6
#define PUSHERS 4
#define TRAIL_POINTS 32

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uTime;
uniform vec4 _PatchOrigin;
uniform vec4 _PatchSize;
uniform float _Tessellation;
uniform float _TessellationMinDist;
uniform float _TessellationMaxDist;
uniform float _WindStrength;
uniform float _ForceRange;
uniform float _ForceIntensity;
uniform float _BladeHeight;
uniform float _BladeWidth;
uniform vec4 _Pushers[PUSHERS];
uniform vec4 _Trail[TRAIL_POINTS];

out vec3 vNormal;
out vec3 vWorld;
out float vHeight;

float Hash(uint n) {
    n = (n << 13u) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return float(n & 0x7fffffffu) / float(0x7fffffff);
}

// Bends the blade rooted at `root` away from `point` by `strength`; returns how flat it is pressed (0..1).
float Press(vec3 root, vec3 point, float strength, inout vec3 bend) {
    vec3 away = root - point;
    away.y = 0.0;
    float gap = length(away);
    if (gap >= _ForceRange || strength <= 0.0) {
        return 0.0;
    }
    float closeness = (1.0 - gap / _ForceRange) * strength;
    bend += (gap > 1e-4 ? away / gap : vec3(1.0, 0.0, 0.0)) * closeness * _ForceIntensity * 0.3;
    return closeness;
}

void main() {
    int level = max(int(_Tessellation + 0.5), 1);
    uint blade = uint(gl_InstanceID);
    int cell = gl_InstanceID / BLADES_PER_CELL;
    vec2 jitter = vec2(Hash(blade * 2u), Hash(blade * 2u + 1u));
    vec2 local = (vec2(cell % level, cell / level) + jitter) / float(level) - 0.5;
    vec3 root = _PatchOrigin.xyz + vec3(local.x * _PatchSize.x, 0.0, local.y * _PatchSize.z);

#ifdef ENABLE_DIST_LOD
    float distanceShare = clamp((distance(root, uCameraPosition) - _TessellationMinDist) /
                          max(_TessellationMaxDist - _TessellationMinDist, 1e-3), 0.0, 1.0);
    float levelHere = mix(float(level), 1.0, distanceShare);
    if (Hash(blade * 3u + 7u) >= (levelHere * levelHere) / float(level * level)) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0); // outside the view: the blade is dropped
        return;
    }
#endif

    int vertex = gl_VertexID;
    float t = vertex == 6 ? 1.0 : float(vertex / 2) / 3.0;
    float side = vertex == 6 ? 0.0 : (vertex % 2 == 0 ? -1.0 : 1.0);
    float height = _BladeHeight * (0.6 + 0.7 * Hash(blade * 5u + 3u));
    float angle = Hash(blade * 7u + 1u) * 6.2831853;
    vec3 facing = vec3(cos(angle), 0.0, sin(angle));
    vec3 across = vec3(-facing.z, 0.0, facing.x);

    float gust = sin(uTime * 1.7 + root.x * 0.35 + root.z * 0.25) * 0.6 + sin(uTime * 3.3 + root.x * 0.9) * 0.25;
    vec3 bend = vec3(0.8, 0.0, 0.45) * _WindStrength * (gust + 0.5) + facing * 0.15;
    float pressed = 0.0;
    for (int i = 0; i < PUSHERS; ++i) {
        pressed = max(pressed, Press(root, _Pushers[i].xyz, _Pushers[i].w, bend));
    }
#ifdef ENABLE_TRAIL
    for (int i = 0; i < TRAIL_POINTS; ++i) {
        pressed = max(pressed, Press(root, _Trail[i].xyz, _Trail[i].w * 0.8, bend));
    }
#endif
    float bendLength = length(bend);
    if (bendLength > 1.3) {
        bend *= 1.3 / bendLength;
    }
    float rise = height * t * (1.0 - 0.75 * clamp(pressed, 0.0, 1.0));
    vec3 position = root + across * side * _BladeWidth * (1.0 - t) + vec3(0.0, rise, 0.0) + bend * height * t * t;
    vNormal = normalize(cross(across, vec3(0.0, 1.0, 0.0) + bend * 2.0 * t));
    vWorld = position;
    vHeight = t;
    gl_Position = uViewProjection * vec4(position, 1.0);
}
