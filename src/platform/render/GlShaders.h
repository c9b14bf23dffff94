#pragma once
// GLSL ES 3.00 sources of the renderer's programs, and the table of programs built from them. Each
// stage is the version line followed by its parts; every program is built when the backend starts.

namespace colossal::shaders {

// The camera and the distance fog, shared by the 3D programs; fogAt is 0 up to the fog's start and 1
// from its end on.
inline constexpr const char* kView = R"(
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start); start is huge when fog is off
float fogAt(vec3 world) { return clamp((distance(world, uCamPos) - uFog.x) * uFog.y, 0.0, 1.0); }
)";

// Lit flat colour: per-instance model matrix and colour, directional light + ambient, distance fog.
// Lighting and fog are per vertex: faces are flat, so the fragment stage only passes the colour on.
inline constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uGlowPos[4];  // xyz, range
uniform vec3 uGlowColor[4];
uniform int uGlowCount;
out vec4 vColor;
void main() {
    float unlit = iM0.w;  // an affine model's bottom row is free: the instance keeps its unlit flag there
    vec4 world = mat4(vec4(iM0.xyz, 0.0), iM1, iM2, iM3) * vec4(aPos, 1.0);
    // Cofactor matrix = inverse transpose times the determinant: right normals under non-uniform scale.
    vec3 c0 = iM0.xyz, c1 = iM1.xyz, c2 = iM2.xyz;
    vec3 n = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal;
    n = normalize(n) * sign(dot(c0, cross(c1, c2)));
    float diffuse = max(dot(n, uToLight), 0.0);
    float sky = 0.85 + 0.15 * n.y;  // faces turned away from the light still read as shapes
    vec3 glow = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uGlowCount) break;
        vec3 d = uGlowPos[i].xyz - world.xyz;
        float dist = length(d);
        float k = max(1.0 - dist / uGlowPos[i].w, 0.0);
        glow += uGlowColor[i] * (k * k) * (0.3 + 0.7 * max(dot(n, d / max(dist, 1e-3)), 0.0));
    }
    vec3 lit = mix(iColor.rgb * (uAmbient * sky + uLightColor * diffuse + glow), iColor.rgb, unlit);
    vColor = vec4(mix(lit, uFogColor, fogAt(world.xyz)), iColor.a);
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kColorFs = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Blob shadows: a quad on the ground per instance (xyz, radius), darkest in the middle.
inline constexpr const char* kShadowVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iBlob;
out vec3 vUvFade;
void main() {
    vec3 world = iBlob.xyz + vec3(aCorner.x * iBlob.w, 0.04, aCorner.y * iBlob.w);
    vUvFade = vec3(aCorner, 1.0 - fogAt(world));
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kShadowFs = R"(
precision mediump float;
in vec3 vUvFade;
out vec4 fragColor;
void main() {
    float a = (1.0 - smoothstep(0.3, 1.0, length(vUvFade.xy))) * 0.45 * vUvFade.z;
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Particles: camera-facing soft discs, per instance (xyz, size), colour and an additive flag. They
// are drawn premultiplied: an additive one writes no coverage, so it adds its light in the same pass.
inline constexpr const char* kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iAdditive;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
out float vAdditive;
void main() {
    vAdditive = iAdditive;
    vec3 world = iPosSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * (0.5 * iPosSize.w);
    float fog = fogAt(world);
    vUv = aCorner;
    // Fog fades an additive light out rather than tinting it.
    vColor = iAdditive > 0.5 ? vec4(iColor.rgb, iColor.a * (1.0 - fog))
                             : vec4(mix(iColor.rgb, uFogColor, fog), iColor.a);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFs = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vAdditive;
out vec4 fragColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, length(vUv)));
    if (a < 0.004) discard;
    fragColor = vec4(vColor.rgb * a, a * (1.0 - vAdditive));
}
)";

// UI: plain, rounded, elliptic, icon (distance field atlas) and textured quads, with fill amounts.
// Mode per quad: 0 plain, 1 rounded with a soft vertical shade, 2 rounded flat, 3 ellipse, 4 atlas icon,
// 5 RGBA texture, 6 coverage texture (text). The fragment program is built once per kind of quad
// (KIND_PLAIN, KIND_SHAPE, KIND_ICON, KIND_TEXTURE, KIND_COVERAGE) so that each pays only for its own
// work: a software rasteriser runs every branch of a shader.
inline constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;  // mode, fill amount, fill method, corner radius (pixels)
layout(location = 5) in vec2 aSize;   // quad size in pixels
uniform vec2 uScale;                  // 2 / framebuffer size
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec2 vSize;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vSize = aSize;
    gl_Position = vec4(aPos * uScale - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFsBody = R"(
precision highp float;
uniform sampler2D uAtlas;
uniform sampler2D uTex;
uniform float uSpread;  // atlas distance range, in atlas pixels
uniform vec2 uAtlasSize;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec2 vSize;
out vec4 fragColor;
// Coverage of a rectangle of this size with corners of radius r, at a point in 0..1 across it.
float roundedRect(vec2 local, vec2 size, float r) {
    vec2 q = abs((local - 0.5) * size) - (size * 0.5 - r);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return clamp(0.5 - d, 0.0, 1.0);
}
void main() {
    float fill = vShape.y;
    if (fill < 0.9999) {
        int method = int(vShape.z + 0.5);
        float t;
        if (method == 1) {
            vec2 d = vLocal - 0.5;
            t = atan(d.x, d.y) / 6.28318531;  // 0 at the top, growing clockwise
            if (t < 0.0) t += 1.0;
        } else if (method == 2) {
            t = vLocal.y;
        } else {
            t = vLocal.x;
        }
        if (t > fill || fill <= 0.0) discard;
    }
    vec4 c = vColor;
#if defined(KIND_SHAPE)
    if (vShape.x > 2.5) {
        float k = length((vLocal - 0.5) * 2.0);
        float d = (k - 1.0) * 0.5 * min(vSize.x, vSize.y);
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    } else {
        c.a *= roundedRect(vLocal, vSize, vShape.w);
        if (vShape.x < 1.5) c.rgb *= mix(0.84, 1.06, vLocal.y);
    }
#elif defined(KIND_ICON)
    vec2 icon = texture(uAtlas, vUv).rg;
    float dist = (icon.r - 0.5) * 2.0 * uSpread;  // atlas pixels, positive inside
    vec2 atlasPx = vUv * uAtlasSize;
    float texelsPerPixel = max(length(vec2(dFdx(atlasPx.x), dFdy(atlasPx.x))), 1e-4);
    c.a *= clamp(dist / texelsPerPixel + 0.5, 0.0, 1.0) * icon.g;
#elif defined(KIND_TEXTURE)
    c *= texture(uTex, vUv);
    if (vShape.w > 0.0) c.a *= roundedRect(vLocal, vSize, vShape.w);
#elif defined(KIND_COVERAGE)
    c.a *= texture(uTex, vUv).r;
#endif
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// The programs, by ProgramId; a stage's parts follow the version line in order (null: no more).
enum ProgramId {
    kMeshProgram,
    kShadowProgram,
    kParticleProgram,
    kUiPlainProgram,  // then one per kind of UI quad, in the UI's kind order
    kUiShapeProgram,
    kUiIconProgram,
    kUiTextureProgram,
    kUiCoverageProgram,
    kProgramCount
};
struct ProgramSource {
    const char* name;
    const char* vertex[3];
    const char* fragment[3];
};
inline constexpr ProgramSource kPrograms[kProgramCount] = {
    {"mesh", {kView, kMeshVs}, {kColorFs}},
    {"shadow", {kView, kShadowVs}, {kShadowFs}},
    {"particle", {kView, kParticleVs}, {kParticleFs}},
    {"ui plain", {kUiVs}, {"#define KIND_PLAIN\n", kUiFsBody}},
    {"ui shape", {kUiVs}, {"#define KIND_SHAPE\n", kUiFsBody}},
    {"ui icon", {kUiVs}, {"#define KIND_ICON\n", kUiFsBody}},
    {"ui texture", {kUiVs}, {"#define KIND_TEXTURE\n", kUiFsBody}},
    {"ui coverage", {kUiVs}, {"#define KIND_COVERAGE\n", kUiFsBody}},
};

}  // namespace colossal::shaders
