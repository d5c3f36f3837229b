#include "platform/render/shaders.h"

namespace qt::shaders {

// The wind's bend, shared by the mesh and shadow programs so that a swaying tree's shadow sways
// with it. A point moves downwind by sway x its height above the object's origin, squared (the
// foot stays put, the top moves most), in gusts of two waves that roll across the valley along
// the wind, with a per-object offset so that neighbours never move in step.
#define QT_WIND_BEND                                                                                         \
    "layout(location = 8) in float aSway;\n"                                                                 \
    "uniform float uTime; // seconds of game time: slow motion slows the wind too\n"                         \
    "uniform vec2 uWind;  // direction over the ground, times strength\n"                                    \
    "vec4 bentByWind(vec4 world, vec4 origin) {\n"                                                           \
    "    if (aSway <= 0.0) return world;\n"                                                                  \
    "    float height = max(world.y - origin.y, 0.0);\n"                                                     \
    "    float along = dot(origin.xz, uWind) * 0.08;\n"                                                      \
    "    float own = fract(dot(origin.xz, vec2(0.1031, 0.1127)) * 7.31) * 6.2832;\n"                         \
    "    float wave = 0.6 * sin(uTime * 1.3 - along + own) + 0.4 * sin(uTime * 2.9 - along * 1.7 + own);\n"  \
    "    float bend = aSway * height * height * (0.35 + 0.65 * wave);\n"                                     \
    "    return vec4(world.x + uWind.x * bend, world.y, world.z + uWind.y * bend, world.w);\n"               \
    "}\n"

// Flat shading: a face's last corner carries its normal and colour (its other corners are shared
// with neighbouring faces), so the sun's and the ambient light's share of its colour are worked
// out there and passed `flat`; the haze (linear in distance, which barely bends across a
// triangle) is worked out at every corner and rides in the shadow point's fourth component, as a
// software renderer bins each interpolated vec4 of every triangle. A pixel reads only the shadow
// map. Spot and point lights fall off across a face, so where one shines the variant with
// QT_SPOT_LIGHTS 1 lights each pixel for them.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix; // orthographic: w stays 1
uniform int uLit;
uniform vec3 uSunDirection; // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;
flat out vec4 vAmbient; // the colour under the ambient light (unlit: the colour), and its alpha
flat out vec3 vSun;     // what the sun adds where the shadow map sees it
out vec4 vShadow;       // the point in the shadow map (texture coordinates, depth); the haze's share
#if QT_SPOT_LIGHTS
out vec3 vWorld;
flat out vec3 vNormal;
flat out vec3 vBase; // the colour the spot lights light (black when unlit)
#endif
)" QT_WIND_BEND R"(
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = bentByWind(model * vec4(aPosition, 1.0), aModel3);
    vec4 color = aColor * aTint;
    vec3 n = normalize(mat3(model) * aNormal);
    vec3 lit = uLit == 1 ? color.rgb : vec3(0.0);
    vAmbient = vec4(uLit == 1 ? color.rgb * uAmbient : color.rgb, color.a);
    vSun = lit * uSunColor * max(dot(n, uSunDirection), 0.0);
    vShadow.xyz = (uShadowMatrix * world).xyz * 0.5 + 0.5;
    vShadow.w = uFog == 1 ? clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) /
                                      max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0)
                          : 0.0;
#if QT_SPOT_LIGHTS
    vWorld = world.xyz;
    vNormal = n;
    vBase = lit;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
flat in vec4 vAmbient;
flat in vec3 vSun;
in vec4 vShadow;
uniform int uShadows;
uniform int uShadowTaps; // 4: a 2 x 2 texel filter (softer edges); 1: one filtered read
uniform sampler2DShadow uShadowMap;
uniform vec3 uFogColor;
#if QT_SPOT_LIGHTS
in vec3 vWorld;
flat in vec3 vNormal;
flat in vec3 vBase;
uniform int uSpotCount;
uniform vec3 uSpotPosition[4];
uniform vec3 uSpotDirection[4];
uniform vec3 uSpotColor[4];
uniform vec2 uSpotRangeCos[4]; // range in metres, cosine of the cone's half angle (-1: all round)
#endif
out vec4 fragColor;

#if QT_SUN_SHADOW
float sunShadow() {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One read is four at the same point: a software renderer would make the one and the four
    // reads alike whichever the setting, as it works out both sides of a test.
    vec2 texel = (uShadowTaps == 1 ? 0.0 : 1.0) / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
    return lit * 0.25;
}
#else
// Wholly out of the shadow map's reach, where every point counts as sunlit: the taps would be
// worked out and thrown away, since a software renderer runs both sides of a test a pixel.
float sunShadow() {
    return 1.0;
}
#endif

void main() {
    vec3 color = vAmbient.rgb + vSun * sunShadow();
#if QT_SPOT_LIGHTS
    vec3 n = normalize(vNormal);
    vec3 light = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uSpotCount) break;
        vec3 toLight = uSpotPosition[i] - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float cosOuter = uSpotRangeCos[i].y;
        float cone = smoothstep(cosOuter, mix(cosOuter, 1.0, 0.25), dot(-l, uSpotDirection[i]));
        if (cosOuter <= -1.0) cone = 1.0;
        float fade = clamp(1.0 - d / uSpotRangeCos[i].x, 0.0, 1.0);
        light += uSpotColor[i] * max(dot(n, l), 0.0) * cone * fade * fade;
    }
    color += vBase * light;
#endif
    fragColor = vec4(mix(color, uFogColor, vShadow.w), vAmbient.a);
}
)";

// Uses the same attribute locations as the mesh shader, so one vertex layout can feed both, and
// leaves out normal, colour and tint. The mesh program's uShadowMatrix has to equal the
// uViewProjection given here, or its lookups land on the wrong texels.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
)" QT_WIND_BEND R"(
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * bentByWind(model * vec4(aPosition, 1.0), aModel3);
}
)";

// Depth comes from gl_Position without any shader output, but OpenGL ES still needs a fragment
// shader to link the program.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A pixel's view ray, from the eye to its point on the far plane: that point is linear across the
// screen in homogeneous form, so the ray is worked out at the corners and only normalised a pixel.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz - uEye * farPoint.w;
    gl_Position = vec4(p, 1.0, 1.0); // at the far depth, behind every mesh
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55)) : mix(uHorizon, uGround, min(-dir.y * 5.0, 1.0));
    float toSun = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor * (pow(toSun, 900.0) * 1.5 + pow(toSun, 12.0) * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

// Locations 0 to 2 match the pointers set in SpriteBatch::init; slot 1 is a texture coordinate
// here, not a normal.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Alpha is multiplied too, so a white texture gives exactly the vertex colour.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace qt::shaders
