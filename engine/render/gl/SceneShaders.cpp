/*
 * Supplies the GLSL text for four vertex and fragment pairs: mesh, shadow, quad and strip. The
 * mesh pair has no version line, and its fragment half tests macros, so it compiles only after
 * MeshVariant has put a header in front; the other pairs compile as they stand. Mesh, shadow and
 * quad vertices take their instance data as four matrix columns from a base location, 3 for mesh
 * and shadow and 1 for quads, which must match the base given to InstanceAttributes. Names and
 * flat qualifiers of the values passed between the halves of a pair must agree, or the program
 * does not link.
 */
#include "engine/render/gl/SceneShaders.h"

namespace engine::render::shaders {

// Cofactors by example: scaling x by 2 turns the normal (1, 1, 0) into (1, 2, 0), the direction
// the inverse transpose (0.5, 1, 0) gives. Mirroring x makes the determinant negative, and its
// sign turns the normal back outwards. A result of no length becomes straight up instead of being
// divided by zero. vViewDepth picks the shadow slice in kMeshFragment by counting the splits it
// has passed: with splits 10, 1e30 and 1e30, a depth of 25 passes one and reads slice 1.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;  // x: receives shadows
uniform mat4 uViewProj;
uniform vec4 uViewDepthRow;  // camera-space z of a world point
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;  // one per instance: flat costs the rasteriser no interpolation
out float vViewDepth;
flat out float vReceive;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the inverse transpose of the model's 3x3 part; its cofactor matrix is that up to
    // the determinant's factor, which normalising and the sign fix remove (non-uniform scale stays right).
    vec3 a = model[0].xyz, b = model[1].xyz, c = model[2].xyz;
    vec3 n = mat3(cross(b, c), cross(c, a), cross(a, b)) * aNormal;
    float len = length(n);
    vNormal = len > 1e-12 ? n / len * sign(dot(a, cross(b, c))) : vec3(0.0, 1.0, 0.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    vViewDepth = dot(uViewDepthRow, world);
    vReceive = iParams.x;
    gl_Position = uViewProj * world;
}
)";

// The choices that stay the same over a draw (fog mode, world-space texture coordinates, soft or hard
// shadows) are compiled in rather than read from uniforms: a software rasteriser runs both sides of every
// branch, and with multisampling it shades the hidden fragments of each layer too, so every instruction
// of this shader counts several times over per pixel.
const char* const kMeshFragment = R"(
#define MAX_LIGHTS 8
#define MAX_CASCADES 4
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
in float vViewDepth;
flat in float vReceive;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform vec3 uFogColor;
uniform vec4 uUvTransform;  // xy scale, zw offset
uniform sampler2D uTexture;
uniform mat4 uShadowMatrix[MAX_CASCADES];
uniform vec4 uCascadeSplit;  // where each slice but the last ends (1e30 for slices there are not)
uniform float uCascadeTexel[MAX_CASCADES];
uniform float uCascadeDepthPerMetre[MAX_CASCADES];
uniform float uShadowFar;    // where the last slice ends
uniform float uShadowStrength;
uniform float uShadowMapTexel;  // 1 / resolution
uniform sampler2DArrayShadow uShadowMap;
uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz, w: range
uniform vec4 uLightColorRange[MAX_LIGHTS]; // rgb × intensity, w: cos of the outer spot half-angle (-2: a point light)
uniform vec4 uLightDirection[MAX_LIGHTS];  // xyz: where the spot shines, w: cos of the inner half-angle
out vec4 oColor;

float FogFactor(float d) {
#if FOG_MODE == 1
    float span = uFogEnd - uFogStart;
    if (span <= 0.0) return d < uFogEnd ? 1.0 : 0.0;
    return clamp((uFogEnd - d) / span, 0.0, 1.0);
#elif FOG_MODE == 2
    return clamp(exp(-uFogDensity * d), 0.0, 1.0);
#elif FOG_MODE == 3
    return clamp(exp(-(uFogDensity * d) * (uFogDensity * d)), 0.0, 1.0);
#else
    return 1.0;
#endif
}

float Shadow(vec3 n) {
#if SHADOWS
    if (vReceive < 0.5 || vViewDepth >= uShadowFar) return 1.0;
    int c = int(vViewDepth > uCascadeSplit.x) + int(vViewDepth > uCascadeSplit.y) + int(vViewDepth > uCascadeSplit.z);
    float texel = uCascadeTexel[c];
    // Normal offset: a surface samples the map a little off itself, so it does not shadow itself.
    float slope = 1.0 - clamp(dot(n, uToLight), 0.0, 1.0);
    vec3 p = vWorld + n * texel * (0.8 + 1.6 * slope);
    vec3 s = (uShadowMatrix[c] * vec4(p, 1.0)).xyz * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float ref = s.z - uCascadeDepthPerMetre[c] * texel * 0.5;
    // The map filters its compare over 2 x 2 texels (soft edges); hard shadows sample a texel's middle.
    vec2 uv = s.xy;
#if !SOFT_SHADOWS
    uv = (floor(uv / uShadowMapTexel) + 0.5) * uShadowMapTexel;
#endif
    float lit = texture(uShadowMap, vec4(uv, float(c), ref));
    // Shadows fade out over the last tenth of the shadow distance instead of ending at a line.
    float fade = smoothstep(uShadowFar * 0.9, uShadowFar, vViewDepth);
    return mix(1.0, mix(lit, 1.0, fade), uShadowStrength);
#else
    return 1.0;
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor;
#if TEXTURED
    {
#if WORLD_UV
        vec3 an = abs(n);
        vec2 uv = an.y >= max(an.x, an.z) ? vWorld.xz : an.x >= an.z ? vWorld.zy : vWorld.xy;
#else
        vec2 uv = vUv;
#endif
        base *= texture(uTexture, uv * uUvTransform.xy + uUvTransform.zw);
    }
#endif
    vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0) * Shadow(n);
#if LIGHTS
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        float range = uLightPosition[i].w;
        if (dist >= range) continue;
        vec3 l = d / max(dist, 1e-4);
        float x = dist / range;
        float atten = (1.0 - x * x) * (1.0 - x * x) / (1.0 + 8.0 * x * x);
        float cosOuter = uLightColorRange[i].w;
        if (cosOuter > -1.5) {
            float cosAngle = dot(-l, uLightDirection[i].xyz);
            atten *= smoothstep(cosOuter, uLightDirection[i].w, cosAngle);
        }
        light += uLightColorRange[i].rgb * atten * max(dot(n, l), 0.0);
    }
#endif
    vec3 lit = base.rgb * light;
#if FOG_MODE
    lit = mix(uFogColor, lit, FogFactor(length(vWorld - uCameraPosition)));
#endif
    oColor = vec4(lit, base.a);
}
)";

// The matrix columns sit at the same locations as in kMeshVertex, so both read the same
// MeshInstance layout; the colour and parameters that follow at 7 and 8 are simply not read here.
// uLightViewProj belongs to one slice and has to be set again before the next slice is drawn.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Empty because the rasteriser writes depth by itself and the pass has no colour target. Nothing
// is discarded either, so a caster's shadow is that of its full geometry, whatever its texture's
// alpha.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// The corner of the unit square doubles as the texture coordinate. Corner (1, 0.5) lands at the
// first matrix column plus half the second plus the fourth, so the columns hold the full edges and
// the lower-left corner, not a centre. kQuadFragment needs the world size in iParams.yz to keep a
// bar's outline equally thick on all sides: a 4 by 1 bar gets 0.15 units all round, where plain
// texture coordinates would stretch it along the length.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    vUv = aCorner;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aCorner, 0.0, 1.0);
}
)";

// Shapes: 0 quad, 1 circle, 2 arrow towards +u, 3 bar (dark outline 15 % of the shorter side), 4 soft disc,
// 5 the bound texture.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    int shape = int(vParams.x + 0.5);
    vec4 c = vColor;
    if (shape == 1) {
        float d = length(vUv - vec2(0.5));
        float aa = max(fwidth(d), 1e-4);
        c.a *= 1.0 - smoothstep(0.5 - aa, 0.5, d);
    } else if (shape == 2) {
        float dy = abs(vUv.y - 0.5);
        bool shaft = vUv.x < 0.55 && dy < 0.15;
        bool head = vUv.x >= 0.55 && dy < 0.5 * (1.0 - vUv.x) / 0.45;
        if (!shaft && !head) discard;
    } else if (shape == 3) {
        vec2 size = vParams.yz;
        vec2 p = vUv * size;
        float edge = min(min(p.x, size.x - p.x), min(p.y, size.y - p.y));
        if (edge < 0.15 * min(size.x, size.y)) c.rgb = vec3(0.08);
    } else if (shape == 4) {
        float d = length(vUv - vec2(0.5)) * 2.0;
        c.a *= 1.0 - smoothstep(0.6, 1.0, d);
    } else if (shape == 5) {
        c *= texture(uTexture, vUv);
    }
    if (c.a < 1.0 / 512.0) discard;
    oColor = c;
}
)";

// Positions arrive in world space, so there is no model matrix and strips of different objects can
// share a draw. The colour is interpolated, which lets it change gradually between the vertices of
// a segment.
const char* const kStripVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// 1/512 is just under half a step of an 8-bit channel (1/510), so blending such a fragment would
// not change a pixel there; dropping it saves the blend.
const char* const kStripFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() {
    if (vColor.a < 1.0 / 512.0) discard;
    oColor = vColor;
}
)";

// Splits `variant` into macros and puts them before `source`. For example 37 = 32 + 4 + 1 gives
// TEXTURED 1, SHADOWS 1, FOG_MODE 1 and the rest 0. Valid values are 0 to kMeshVariants - 1.
// WORLD_UV matters only with TEXTURED, and SOFT_SHADOWS only with SHADOWS, so some different
// numbers build the same shader.
std::string MeshVariant(const char* source, int variant) {
    // Each flag is defined even when it is off, since GLSL, unlike C++, does not take an unknown
    // name in #if as 0.
    auto define = [variant](const char* name, int flag) {
        return std::string("#define ") + name + ((variant & flag) ? " 1\n" : " 0\n");
    };
    // The version line has to come first, as GLSL allows no other directive before it. The integer
    // division drops the flags, which add up to at most 31, and leaves the fog mode.
    return "#version 330 core\n" + define("TEXTURED", kTextured) + define("WORLD_UV", kWorldUv) +
           define("SHADOWS", kShadows) + define("SOFT_SHADOWS", kSoftShadows) + define("LIGHTS", kLights) +
           "#define FOG_MODE " + std::to_string(variant / kFogModeUnit) + "\n" + source;
}

}  // namespace engine::render::shaders
