#pragma once
// How the engine presents frames and sound, as the player has set them. The runner, the renderer
// and the audio system read these every frame, so a change shows at once.

namespace qt {

struct OutputSettings {
    int frameRateCap = 0;        // frames per second of a windowed real-clock run; 0: the display's rate
    int displayRefreshRate = 60; // what the display reports (Hz); a cap above it is not offered
    int shadowMapSize = 2048;    // texels per side of the sun's shadow map
    int shadowFilterTaps = 4;    // shadow map reads per lit pixel: 4 (softer edges) or 1
    float renderScale = 1;       // 0.5..1: the 3D scene's pixels per window pixel along each side
    // Screen pixels a coarser level of the terrain may stray from the full one; the distance at
    // which a level gives way follows the view's magnification, so a scope never shows a coarse one.
    float terrainErrorPixels = 1;
    float soundVolume = 1; // 0..1, times every sound source's own volume
    float musicVolume = 1; // 0..1, times every music source's own volume
};

} // namespace qt
