#pragma once
// The game window: an SDL2 window with an OpenGL ES 3.0 context, its events fed to the engine.
//
//   auto window = Window::open({1280, 720}, engine.log);
//   if (!window) return 1;             // the reason is logged
//   engine.onCollectInput = [&] { window->pollEvents(engine); };
//   ... renderer draws ... window->swap();
//   window->screenshot("s.png");

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;

namespace qt {

class Engine;
class Log;

struct WindowConfig {
    int width = 1280; // pixels; ignored when fullscreen
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Quarry Trail";
};

class Window {
  public:
    // Opens the window and makes its GL context current; nullptr (and one log line) on failure.
    static std::unique_ptr<Window> open(const WindowConfig& config, Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels (differs from the window size on high-density screens).
    int width() const { return drawableWidth_; }
    int height() const { return drawableHeight_; }
    // The refresh rate of the display the window is on (Hz); 60 when the display does not say.
    int refreshRate() const;

    // Input collection: keys, touches (the mouse as one touch), app pause and focus, close.
    void pollEvents(Engine& engine);
    void swap();

    // Keeps a copy of every finished frame so that a screenshot after the last frame
    // does not depend on what the driver leaves in the back buffer after a swap.
    void keepLastFrame(bool on) { keepLastFrame_ = on; }
    // Writes the last finished frame (or the back buffer now) as a PNG; false and a log line on failure.
    bool screenshot(const std::string& pngPath);

  private:
    Window(SDL_Window* window, void* context, Log& log);
    void refreshSize(Engine* engine);
    void readBackBuffer();
    int touchIdFor(std::int64_t finger);
    void releaseTouchId(std::int64_t finger);
    void mouseTouch(Engine& engine, int phase, int x, int y);
    void background(Engine& engine, bool away);

    SDL_Window* window_;
    void* context_; // SDL_GLContext
    Log& log_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    float pointToPixel_ = 1; // drawable pixels per window point
    bool mouseDown_ = false;
    bool inBackground_ = false;
    bool keepLastFrame_ = false;
    std::vector<std::uint8_t> lastFrame_; // rows bottom first, as GL reads them
    int lastFrameWidth_ = 0, lastFrameHeight_ = 0;
    std::unordered_map<std::int64_t, int> fingerIds_;
    std::vector<void*> controllers_; // SDL_GameController*, opened as they are plugged in
};

} // namespace qt
