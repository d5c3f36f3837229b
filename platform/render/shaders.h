#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace qt::shaders {

// Attribute slots shared by the mesh programs: per vertex, then per instance.
inline constexpr unsigned kPosition = 0, kNormal = 1, kColor = 2, kModel = 3 /* 3..6 */, kTint = 7, kSway = 8;
inline constexpr int kMaxSpotLights = 4;

// Instanced flat-lit meshes: sun with shadow map, ambient, spot and point lights, linear fog;
// swaying meshes bend in the wind. Without their "#version" line: the program is built with
// QT_SPOT_LIGHTS defined 0 (no spot or point light in view) or 1, and QT_SUN_SHADOW 0 (for meshes
// wholly out of the shadow map's reach, which a software renderer would read for nothing) or 1:
// kMeshPrelude[spot lights][sun shadow].
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
inline constexpr const char* kMeshPrelude[2][2] = {
    {"#version 300 es\n#define QT_SPOT_LIGHTS 0\n#define QT_SUN_SHADOW 0\n",
     "#version 300 es\n#define QT_SPOT_LIGHTS 0\n#define QT_SUN_SHADOW 1\n"},
    {"#version 300 es\n#define QT_SPOT_LIGHTS 1\n#define QT_SUN_SHADOW 0\n",
     "#version 300 es\n#define QT_SPOT_LIGHTS 1\n#define QT_SUN_SHADOW 1\n"}};
// Depth only, from the sun, with the same bend in the wind.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A full-screen sky gradient with the sun's disc.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Textured, coloured triangles: UI, GUI, billboards, particles.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

} // namespace qt::shaders
