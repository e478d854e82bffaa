// Grass blades in the scene's light: dark at the root, light at the tip, lit from both sides.
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 _Color;
uniform vec4 _TipColor;
in vec3 vNormal;
in vec3 vWorld;
in float vHeight;
out vec4 fragColor;

void main() {
    vec3 base = mix(_Color.rgb, _TipColor.rgb, vHeight);
    float ndl = abs(dot(normalize(vNormal), -uLightDirection));
    vec3 color = base * (uAmbient * (0.6 + 0.4 * vHeight) + uLightColor * (0.35 + 0.65 * ndl) * (0.5 + 0.5 * vHeight));
    fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), 1.0);
}
