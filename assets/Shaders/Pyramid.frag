// Faceted pyramids in the scene's light: wrapped diffuse, a highlight and a rim, with a colour that turns
// from _Color at the base towards _TipColor higher up.
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 _Color;
uniform vec4 _TipColor;
uniform float _GradientBottom;
uniform float _GradientTop;
uniform float _Specular;
uniform float _Shininess;
uniform float _Rim;
in vec3 vNormal;
in vec3 vWorld;
out vec4 fragColor;

void main() {
    float t = clamp((vWorld.y - _GradientBottom) / max(_GradientTop - _GradientBottom, 1e-4), 0.0, 1.0);
    vec3 base = mix(_Color.rgb, _TipColor.rgb, t);
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 n = normalize(vNormal);
    if (dot(n, v) < 0.0) {
        n = -n;
    }
    vec3 l = -uLightDirection;
    float ndl = dot(n, l);
    float diffuse = max(ndl, 0.0) * 0.75 + (ndl * 0.5 + 0.5) * 0.25;
    vec3 h = normalize(l + v);
    float specular = ndl > 0.0 ? _Specular * pow(max(dot(n, h), 0.0), max(_Shininess, 1.0)) : 0.0;
    float grazing = 1.0 - max(dot(n, v), 0.0);
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 color = base * (ambient + uLightColor * diffuse) + uLightColor * specular +
                 (uAmbient + uLightColor) * _Rim * grazing * grazing * grazing * 0.5;
    // Colours are linear; the target is not an sRGB surface.
    fragColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / 2.2)), 1.0);
}
