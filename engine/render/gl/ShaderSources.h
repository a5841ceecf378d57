/*
 * Holds the shader text for meshes, sky, particles, labels and the overlay, as vertex and fragment
 * pairs that meet through their in and out names. Both halves of a pair have to be built with the
 * same defines, since these decide which of those names exist. Attribute locations are fixed here
 * and have to agree with the vertex layouts that feed them. Meshes, particles and labels share one
 * fog form: distance minus start, times the inverse length, clamped, times the switch. With start
 * 20 and end 120, a distance of 70 gives 50 * 0.01 = 0.5.
 */
#pragma once
// GLSL ES 3.00 bodies of the renderer's programs; GlProgram puts the version line and the
// variant's defines in front.

#include <string_view>

namespace sf::shaders {

// Meshes, instanced. Defines: LIT, TEXTURED, SHADOWS, SOFT_SHADOWS, ADDITIVE, DEPTH_ONLY, DOUBLE_SIDED,
// FLAT_FACES (lit and single-sided only: the light of a face is worked out once, at its corners,
// from the normal of its last corner; without shadows it goes into the colour there).
inline constexpr std::string_view kMeshVertex = R"(
#if defined(FLAT_FACES) && !defined(SHADOWS)
#define LIT_AT_CORNERS
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
#ifndef DEPTH_ONLY
#ifdef FLAT_FACES
uniform vec3 uLightDirection;
#ifdef LIT_AT_CORNERS
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#else
flat out float vDirect;
#endif
#else
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
flat out vec4 vColor; // one per instance, or per face when lit at the corners
uniform vec3 uCameraPosition;
out vec3 vView; // from the camera; interpolates exactly, so the fog distance is exact per fragment
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec4 vShadowPosition;
#endif
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
#ifndef DEPTH_ONLY
    // Inverse transpose of rotation * scale without an inverse: divide by the squared scales.
    mat3 m = mat3(model);
    vec3 inverseScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 normal = m * (aNormal * inverseScale2);
    vColor = aColor;
#ifdef FLAT_FACES
    float direct = max(dot(normalize(normal), uLightDirection), 0.0);
#ifdef LIT_AT_CORNERS
    vColor.rgb *= uAmbient + uLightColor * direct;
#else
    vDirect = direct;
#endif
#else
    vNormal = normal;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    vView = world.xyz - uCameraPosition;
#ifdef SHADOWS
    vShadowPosition = uShadowMatrix * world;
#endif
#endif
}
)";

// Multiplies the instance colour by the texture, then by the light, and applies fog last so that
// it also covers lit and shadowed parts. LIT_AT_CORNERS repeats the condition of the vertex
// shader: there the light is already in vColor, and lighting again would count it twice. Points
// outside the shadow map count as fully lit. The depth bias runs from 0.0004 for a surface facing
// the light to 0.002 for a grazing one, so facing 0.5 gives 0.0012. Shadows dim only the direct
// light, never the ambient part. Additive surfaces fade to black in fog, because adding the fog
// colour would brighten what lies behind.
inline constexpr std::string_view kMeshFragment = R"(
#if defined(FLAT_FACES) && !defined(SHADOWS)
#define LIT_AT_CORNERS
#endif
precision highp float;
out vec4 fragColor;
#ifdef DEPTH_ONLY
void main() { fragColor = vec4(1.0); }
#else
#ifndef FLAT_FACES
in vec3 vNormal;
#elif !defined(LIT_AT_CORNERS)
flat in float vDirect;
#endif
#ifdef TEXTURED
in vec2 vUv;
#endif
flat in vec4 vColor;
in vec3 vView;
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, 1 / (end - start), 1 when on
uniform sampler2D uTexture;
uniform float uSingleChannel;
uniform float uOpaque; // 1: alpha written as 1 whatever the colour says
#ifdef SHADOWS
in vec4 vShadowPosition;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
// `facing`: how squarely the surface faces the light, 0..1. Grazing surfaces take a larger bias,
// or curved shapes speckle with their own shadow.
float Visibility(float facing) {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
    p.z -= 0.0004 + 0.0016 * (1.0 - facing);
#ifdef SOFT_SHADOWS
    // Four bilinear-filtered taps: a 3 x 3 texel tent.
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z));
    return 0.25 * sum;
#else
    return texture(uShadowMap, p);
#endif
}
#endif
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    base *= mix(texel, vec4(1.0, 1.0, 1.0, texel.r), uSingleChannel);
#endif
    vec3 rgb = base.rgb;
#if defined(LIT) && !defined(LIT_AT_CORNERS)
#if defined(FLAT_FACES)
    float direct = vDirect;
#elif defined(DOUBLE_SIDED)
    float direct = max(dot(normalize(gl_FrontFacing ? vNormal : -vNormal), uLightDirection), 0.0);
#else
    float direct = max(dot(normalize(vNormal), uLightDirection), 0.0);
#endif
#ifdef SHADOWS
    direct *= mix(1.0, Visibility(direct), uShadowStrength);
#endif
    rgb *= uAmbient + uLightColor * direct;
#endif
    // Per fragment: a large face interpolating corner distances would fog too much in its middle.
    float fog = clamp((length(vView) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
#ifdef ADDITIVE
    rgb *= 1.0 - fog;
#else
    rgb = mix(rgb, uFogColor, fog);
#endif
    fragColor = vec4(rgb, max(base.a, uOpaque));
}
#endif
)";

// The sky behind everything: the bottom colour up to the horizon, blending into the top colour at
// the top of the screen, so fog of the bottom colour melts into it wherever the camera looks.
inline constexpr std::string_view kGradientVertex = R"(
uniform mat3 uRayBasis; // ndc (x, y, 1) to a world-space view direction
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vDirection = uRayBasis * vec3(corner, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Pairs with a vertex shader that needs no buffers: vertex ids 0, 1 and 2 give corners (-1, -1),
// (3, -1) and (-1, 3), one triangle that covers the whole screen at the far depth. The direction
// is normalized here for each fragment, since interpolation between the corners does not keep its
// length. Its y is then the sine of the elevation: with uTopElevation 0.5, a y of 0.25 gives an
// even mix, and 0.5 or more gives the top colour. Directions below the horizon have negative y and
// clamp to the bottom colour.
inline constexpr std::string_view kGradientFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec4 uBottom;
uniform vec4 uTop;
uniform float uTopElevation; // sine of the elevation seen at the top of the screen, > 0
out vec4 fragColor;
void main() {
    float t = clamp(normalize(vDirection).y / uTopElevation, 0.0, 1.0);
    fragColor = mix(uBottom, uTop, t);
}
)";

// Camera-facing particle quads, instanced. Defines: TEXTURED, ADDITIVE.
inline constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vec3 world = aCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCenterSize.w;
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    vColor = aColor;
    vDistance = distance(world, uCameraPosition);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Without a texture the quad becomes a soft round spot. r is 0 at the centre and 1 at the middle
// of each side; alpha is full up to 0.35, half at 0.675 and zero from 1 on, so the corners at
// about 1.41 never show. With a texture, a single-channel image supplies only alpha and leaves the
// colour to the particle. The vertex shader flips v, so the upper edge of the quad reads v = 0.
// Fog changes colour and not alpha: additive particles fade to black, which adds nothing, while
// the others blend towards the fog colour.
inline constexpr std::string_view kParticleFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
uniform float uSingleChannel;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    vec4 c = vColor * mix(texel, vec4(1.0, 1.0, 1.0, texel.r), uSingleChannel);
#else
    float r = length(vUv * 2.0 - 1.0);
    vec4 c = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.35, 1.0, r)));
#endif
    float fog = clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
#ifdef ADDITIVE
    c.rgb *= 1.0 - fog;
#else
    c.rgb = mix(c.rgb, uFogColor, fog);
#endif
    fragColor = c;
}
)";

// World-space text from the glyph distance-field atlas.
inline constexpr std::string_view kLabelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in float aOutline;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
out float vOutline;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vOutline = aOutline;
    vDistance = distance(aPosition, uCameraPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas value d rises towards the inside of a glyph, and uEdge is its value on the contour.
// fwidth makes the ramp about one and a half pixels wide at any viewing distance; the floor of
// 1e-4 keeps the two smoothstep edges apart where d is constant. The outline moves the outer
// contour down by vOutline: with uEdge 0.5 and outline 0.2, a d of 0.6 shows the fill, 0.4 the
// outline and 0.2 nothing, given a narrow ramp. Nearly clear fragments are discarded, so the empty
// parts of a glyph's quad leave neither colour nor depth.
inline constexpr std::string_view kLabelFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
in float vOutline;
in float vDistance;
uniform sampler2D uAtlas;
uniform float uEdge;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float fill = smoothstep(uEdge - w, uEdge + w, d);
    vec4 c = vColor;
    if (vOutline > 0.0) {
        float outer = smoothstep(uEdge - vOutline - w, uEdge - vOutline + w, d);
        c = vec4(mix(vOutlineColor.rgb, vColor.rgb, fill), outer * mix(vOutlineColor.a, vColor.a, fill));
    } else {
        c.a *= fill;
    }
    float fog = clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    c.rgb = mix(c.rgb, uFogColor, fog);
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// The screen-space overlay. uMode: 0 solid, 1 image, 2 coverage text, 3 distance-field text.
inline constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex shader maps window units to clip space without flipping y: at a width of 800, x = 200
// becomes -0.5, and y = 0 lands on the bottom edge. A uMode other than 0, 1 or 2 is treated as
// distance-field text. There the contour is fixed at 0.5, and the half-width of the ramp is the
// larger of uSoftness and half the change of d per pixel, so small text stays smooth even with no
// softness asked. With an outline of 0.2 the outer contour lies at 0.3. Outline and fill mix by
// colour and alpha separately, so a clear fill can keep a visible outline.
inline constexpr std::string_view kOverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
uniform float uSingleChannel;
uniform float uSoftness;
uniform float uOutlineWidth;
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() {
    if (uMode == 0) {
        fragColor = vColor;
    } else if (uMode == 1) {
        vec4 texel = texture(uTexture, vUv);
        fragColor = vColor * mix(texel, vec4(1.0, 1.0, 1.0, texel.r), uSingleChannel);
    } else if (uMode == 2) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    } else {
        float d = texture(uTexture, vUv).r;
        float w = max(uSoftness, 0.5 * fwidth(d));
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        if (uOutlineWidth > 0.0) {
            float outer = smoothstep(0.5 - uOutlineWidth - w, 0.5 - uOutlineWidth + w, d);
            fragColor = vec4(mix(uOutlineColor.rgb, vColor.rgb, fill), outer * mix(uOutlineColor.a, vColor.a, fill));
        } else {
            fragColor = vec4(vColor.rgb, vColor.a * fill);
        }
    }
}
)";

} // namespace sf::shaders
