/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's events into the engine's
 * input: named keys, touches, wheel steps, a stick position, and pause or focus notices. open()
 * either hands back a working window or undoes what it set up and returns null. pollEvents() first
 * refreshes the drawable size, because mouse and finger positions are converted with it into
 * pixels counted from the bottom left. swap() shows the finished frame, and can first copy it to
 * memory, which is where screenshot() then takes its picture from.
 */
#include "platform/render/window.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

namespace qt {
namespace {

// Our key names are SDL's for the keys the game knows; the phone's back key is Escape.
std::string keyName(const SDL_Keysym& key) {
    if (key.scancode == SDL_SCANCODE_AC_BACK) return "Escape";
    // The name comes from the key's symbol, not its position, so it follows the player's keyboard
    // layout.
    return SDL_GetKeyName(key.sym);
}

// These buttons press Escape in addition to any name padKeyName gives them: B sends both Escape
// and PadB, Back sends Escape alone.
bool isBackButton(std::uint8_t button) {
    return button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK;
}

// The gamepad buttons the game maps (B is also the back key).
const char* padKeyName(std::uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "PadA";
    case SDL_CONTROLLER_BUTTON_B:
        return "PadB";
    case SDL_CONTROLLER_BUTTON_X:
        return "PadX";
    case SDL_CONTROLLER_BUTTON_Y:
        return "PadY";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "PadLeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "PadRightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "PadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "PadDown";
    // Null means the button has no name of its own; callers test for it before touching the input.
    default:
        return nullptr;
    }
}

// A trigger pulled to 17000 counts as pressed, stays pressed while it eases to 12000, and is
// released at 7000. With a single limit, a trigger resting near it would flicker between the two
// states.
constexpr int kTriggerPressed = 16000, kTriggerReleased = 8000; // of 32767, with a little hysteresis

} // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, Log& log) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // a finger is a touch only, never also a mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // If gamepad support can't start, video alone is tried, so a machine without it still gets a
    // window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
        log.error(std::string("window: SDL could not start: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // With high DPI allowed, the drawable can have more pixels than the window has points;
    // refreshSize() works out the ratio.
    std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!sdlWindow) {
        log.error(std::string("window: could not open: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    // Creating the context also makes it current, which epoxy's queries rely on; hence the null
    // test comes first. Epoxy gives the version as major times ten plus minor, so 30 is 3.0.
    if (!context || epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        log.error(std::string("window: no OpenGL ES 3.0 context: ") +
                  (context ? "wrong version" : SDL_GetError()));
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(sdlWindow);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    log.info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::unique_ptr<Window>(new Window(sdlWindow, context, log));
}

Window::Window(SDL_Window* window, void* context, Log& log) : window_(window), context_(context), log_(log) {
    // There is no engine to tell yet; the first pollEvents() passes the size on.
    refreshSize(nullptr);
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it doesn't know it, so that case and both failed queries fall
    // back to 60.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

Window::~Window() {
    // Gamepads are closed while SDL is still running, and the context goes before the window it
    // draws to.
    for (void* c : controllers_)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Window::refreshSize(Engine* engine) {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // A window 800 points wide with a 1600 pixel drawable gives 2. The width ratio serves both
    // axes, and a width of 0 gives 1 rather than a division by zero.
    pointToPixel_ = pointsW > 0 ? float(drawableWidth_) / float(pointsW) : 1.0f;
    if (engine) engine->input.setScreenSize(drawableWidth_, drawableHeight_);
}

int Window::touchIdFor(std::int64_t finger) {
    if (auto it = fingerIds_.find(finger); it != fingerIds_.end()) return it->second;
    int id = 0; // the smallest free id, as phones number fingers
    // With ids 0 and 2 in use, 0 is found taken, 1 is not, and the break leaves before the
    // increment, so the new finger gets 1.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : fingerIds_)
            taken = taken || used == id;
        if (!taken) break;
    }
    fingerIds_[finger] = id;
    return id;
}

void Window::releaseTouchId(std::int64_t finger) {
    fingerIds_.erase(finger);
}

void Window::mouseTouch(Engine& engine, int phase, int x, int y) {
    // SDL counts mouse points from the top, the engine pixels from the bottom: at ratio 2 on a
    // drawable 1200 high, y = 100 becomes 1200 - 200 = 1000.
    Vec2 pixel{float(x) * pointToPixel_, float(drawableHeight_) - float(y) * pointToPixel_};
    engine.input.feedTouch(0, TouchPhase(phase), pixel, true);
}

// Going to the background and coming back pause and resume the app; a window restored from a
// maximised size was never away, so it does not resume a game the player paused.
void Window::background(Engine& engine, bool away) {
    // Minimising can bring both a lost focus and a minimised event; only the first changes the
    // state, so the engine hears of one pause.
    if (away == inBackground_) return;
    inBackground_ = away;
    engine.notifyApplicationPause(away);
}

void Window::pollEvents(Engine& engine) {
    refreshSize(&engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            engine.quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background(engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background(engine, false);
            break;
        case SDL_WINDOWEVENT:
            // A window that loses focus is left as a phone's app is: the game pauses (a desktop
            // player who clicks elsewhere expects the round to wait).
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine.notifyApplicationFocus(true);
                background(engine, false);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine.notifyApplicationFocus(false);
                background(engine, true);
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) background(engine, true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) background(engine, false);
            // Refreshed at once, so that later events in the same batch are converted with the new
            // size.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize(&engine);
            break;
        case SDL_KEYDOWN:
            // A held key makes the system send repeats; dropping them leaves one press per
            // release.
            if (!e.key.repeat) engine.input.pressKey(keyName(e.key.keysym));
            break;
        case SDL_KEYUP:
            engine.input.releaseKey(keyName(e.key.keysym));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL also sends this event for pads already connected at start, so no separate search
            // is needed. Here `which` is a device index, but in the removed event it is an
            // instance id, which is why removal compares joystick ids.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                controllers_.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                auto* pad = static_cast<SDL_GameController*>(*it);
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
                    SDL_GameControllerClose(pad);
                    controllers_.erase(it);
                    // Erasing invalidates the iterator, so the loop must end here.
                    break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (isBackButton(e.cbutton.button)) engine.input.pressKey("Escape");
            if (const char* name = padKeyName(e.cbutton.button)) engine.input.pressKey(name);
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (isBackButton(e.cbutton.button)) engine.input.releaseKey("Escape");
            if (const char* name = padKeyName(e.cbutton.button)) engine.input.releaseKey(name);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
                // An event carries one axis only, so the other keeps the value the input already
                // holds.
                Vec2 stick = engine.input.rightStick();
                // The axis reaches -32768, slightly past -1 after the division, hence the clamp.
                const float value = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX)
                    stick.x = value;
                else
                    stick.y = -value; // SDL's y grows downward
                engine.input.setRightStick(stick);
            }
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ||
                e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                const char* name =
                    e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? "PadRightTrigger" : "PadLeftTrigger";
                const bool held = engine.input.keyHeld(name);
                if (!held && e.caxis.value > kTriggerPressed) engine.input.pressKey(name);
                if (held && e.caxis.value < kTriggerReleased) engine.input.releaseKey(name);
            }
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so it is negated to give one direction on
            // every system.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                engine.input.addWheel(
                    float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
                engine.input.pressKey("MouseRight");
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                // Motion is passed on only while this is set, so a hovering mouse makes no
                // touches, and a release without a press is ignored.
                mouseDown_ = true;
                mouseTouch(engine, int(TouchPhase::Began), e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                mouseTouch(engine, int(TouchPhase::Moved), e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
                engine.input.releaseKey("MouseRight");
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                mouseTouch(engine, int(TouchPhase::Ended), e.button.x, e.button.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // Finger positions are fractions of the window, so they scale by the drawable size
            // directly: y = 0.25 on a height of 1200 gives 900 from the bottom.
            Vec2 pixel{e.tfinger.x * float(drawableWidth_), (1.0f - e.tfinger.y) * float(drawableHeight_)};
            engine.input.feedTouch(touchIdFor(e.tfinger.fingerId), phase, pixel, false);
            // Freed only after the Ended touch is fed, so that touch still carries the finger's
            // id; the next finger down may reuse it.
            if (phase == TouchPhase::Ended) releaseTouchId(e.tfinger.fingerId);
            break;
        }
        default:
            break;
        }
    }
}

void Window::readBackBuffer() {
    lastFrameWidth_ = drawableWidth_;
    lastFrameHeight_ = drawableHeight_;
    lastFrame_.resize(std::size_t(lastFrameWidth_) * std::size_t(lastFrameHeight_) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed without padding, so each takes exactly width * 4 bytes, as the buffer was
    // sized and as the PNG writer's stride expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastFrameWidth_, lastFrameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame_.data());
}

void Window::swap() {
    // The copy has to come before the swap, since the back buffer's contents are undefined
    // afterwards.
    if (keepLastFrame_) readBackBuffer();
    SDL_GL_SwapWindow(window_);
}

bool Window::screenshot(const std::string& pngPath) {
    // With keepLastFrame_ set and a copy at hand, the picture is the frame swap() last kept;
    // otherwise the back buffer is read now.
    if (!keepLastFrame_ || lastFrame_.empty()) readBackBuffer();
    // Still empty after a read means the drawable has a width or height of 0.
    if (lastFrame_.empty()) {
        log_.error("screenshot: the window has no pixels");
        return false;
    }
    // Every fourth byte from index 3 is a pixel's alpha; blending may have left it below 255,
    // which would make the PNG partly see-through.
    for (std::size_t i = 3; i < lastFrame_.size(); i += 4)
        lastFrame_[i] = 255;          // the window is opaque
    stbi_flip_vertically_on_write(1); // GL rows start at the bottom
    bool ok = stbi_write_png(pngPath.c_str(), lastFrameWidth_, lastFrameHeight_, 4, lastFrame_.data(),
                             lastFrameWidth_ * 4) != 0;
    if (!ok) log_.error("screenshot: could not write " + pngPath);
    return ok;
}

} // namespace qt
