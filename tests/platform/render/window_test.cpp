/*
 * Pushes hand-made SDL events and GL clears at a real 320 by 200 window and checks what the engine
 * and the screenshot make of them. An event goes onto SDL's own queue, and the window's pollEvents
 * then turns it into input, pause or quit state on the engine. The input tests play the frame loop
 * themselves, calling beginFrame and then pollEvents, while the pause tests run whole frames and
 * poll from the engine's onCollectInput hook. Error lines from the log gather in a vector that the
 * fixture and the failing-screenshot test read.
 */
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/render/window.h"
#include "png_file.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace qt {
namespace {

class WindowTest : public ::testing::Test {
  protected:
    // The log sink goes in before the window opens, so a failed open can quote its last error in
    // the assertion. A fatal failure here makes gtest skip the test body, which can therefore use
    // the window without checking it.
    void SetUp() override {
        engine.log.setSink([this](bool error, const std::string& line) {
            if (error) errors.push_back(line);
        });
        window = Window::open({320, 200, false, false, "test"}, engine.log);
        ASSERT_TRUE(window) << (errors.empty() ? "" : errors.back());
        window->pollEvents(engine); // the display's own events of a new window (pointer, focus)
    }
    // SDL copies the event into its queue, so callers may change and reuse their own. A result of
    // 1 means queued; 0 would mean an event filter dropped it.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    SDL_Event mouseButton(std::uint32_t type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // The id is taken from the window whose GL context is current, which addresses the event
        // to the one the fixture opened.
        e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    // Members are destroyed in reverse order: the window goes first, while the engine's log it was
    // given and the vector the sink fills still exist.
    Engine engine;
    std::vector<std::string> errors;
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensAnEs3ContextOfTheAskedSize) {
    EXPECT_EQ(window->width(), 320);
    EXPECT_EQ(window->height(), 200);
    // Not desktop GL means an ES context. Epoxy gives the version as ten times the major number
    // plus the minor, so 30 is 3.0.
    EXPECT_FALSE(epoxy_is_desktop_gl());
    EXPECT_GE(epoxy_gl_version(), 30);
}

// The screenshot is the last swapped frame, top row first: a frame red above and blue below
// must come out that way round in the PNG.
TEST_F(WindowTest, ScreenshotKeepsTheLastFrameUpright) {
    // Must come before the swap, since GL leaves the back buffer's contents undefined once it has
    // been swapped.
    window->keepLastFrame(true);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 100, 320, 100); // GL's origin is bottom left: this is the upper half
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor, so with it left on the later green clear would cover only the
    // upper half.
    glDisable(GL_SCISSOR_TEST);
    window->swap();
    glClearColor(0, 1, 0, 1); // a later, unswapped frame is not what the screenshot shows
    glClear(GL_COLOR_BUFFER_BIT);

    const std::string path = std::string(QT_BINARY_DIR) + "/window_test_shot.png";
    ASSERT_TRUE(window->screenshot(path));
    test::PngImage png = test::readPng(path);
    ASSERT_EQ(png.width, 320);
    ASSERT_EQ(png.height, 200);
    // Row 10 of the PNG is GL row 199 - 10 = 189, inside the red band of 100 to 199; row 190 is GL
    // row 9, in the blue half.
    EXPECT_EQ(png.pixel(10, 10), (test::Rgb{255, 0, 0}));
    EXPECT_EQ(png.pixel(10, 190), (test::Rgb{0, 0, 255}));
}

TEST_F(WindowTest, ScreenshotToAnUnwritablePathFailsWithALogLine) {
    window->swap();
    EXPECT_FALSE(window->screenshot("/nonexistent-folder/shot.png"));
    // The sink has listened since before the window opened, so a count of one also shows that
    // opening it logged no error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST_F(WindowTest, KeysUseTheGameNamesAndTheBackKeyIsEscape) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        const char* name;
    };
    // Both the key symbol and the scancode are filled in, as for a real key press. The last row
    // shares its name with the first.
    const Case cases[] = {{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "Escape"},
                          {SDLK_SPACE, SDL_SCANCODE_SPACE, "Space"},
                          {SDLK_RETURN, SDL_SCANCODE_RETURN, "Return"},
                          {SDLK_a, SDL_SCANCODE_A, "A"},
                          {SDLK_z, SDL_SCANCODE_Z, "Z"},
                          {SDLK_LEFT, SDL_SCANCODE_LEFT, "Left"},
                          {SDLK_DOWN, SDL_SCANCODE_DOWN, "Down"},
                          {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, "Escape"}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        e.key.keysym.scancode = c.scancode;
        push(e);
        engine.input.beginFrame();
        window->pollEvents(engine);
        EXPECT_TRUE(engine.input.keyDown(c.name)) << c.name;
        // Each key is released before the next row, so no held state carries over, which matters
        // for the two rows that both read as Escape.
        e.type = SDL_KEYUP;
        push(e);
        engine.input.beginFrame();
        window->pollEvents(engine);
        EXPECT_FALSE(engine.input.keyHeld(c.name)) << c.name;
    }
}

TEST_F(WindowTest, TheMouseIsOneTouchInPixelsFromTheBottomLeft) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 50));
    engine.input.beginFrame();
    window->pollEvents(engine);
    ASSERT_EQ(engine.input.touchCount(), 1);
    EXPECT_EQ(engine.input.touches()[0].phase, TouchPhase::Began);
    // SDL counts y from the top and the engine from the bottom: 200 - 50 = 150 here, and 200 - 60
    // = 140 for the release.
    EXPECT_EQ(engine.input.touches()[0].position, Vec2(30, 150));

    push(mouseButton(SDL_MOUSEBUTTONUP, 40, 60));
    engine.input.beginFrame();
    window->pollEvents(engine);
    // A touch stays listed for the frame in which it ends, at the place of release.
    ASSERT_EQ(engine.input.touchCount(), 1);
    EXPECT_EQ(engine.input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(engine.input.touches()[0].position, Vec2(40, 140));
}

// A click whose press and release arrive between two frames is seen as a press, then a release.
TEST_F(WindowTest, AQuickClickIsPressedInOneFrameAndReleasedInTheNext) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 50));
    push(mouseButton(SDL_MOUSEBUTTONUP, 30, 50));
    engine.input.beginFrame();
    window->pollEvents(engine);
    ASSERT_EQ(engine.input.touchCount(), 1);
    EXPECT_EQ(engine.input.touches()[0].phase, TouchPhase::Began);
    // Nothing new is pushed here, so the release seen in this frame was held over from the first
    // poll.
    engine.input.beginFrame();
    window->pollEvents(engine);
    ASSERT_EQ(engine.input.touchCount(), 1);
    EXPECT_EQ(engine.input.touches()[0].phase, TouchPhase::Ended);
    // Starting the next frame is enough to drop the ended touch; no poll is needed.
    engine.input.beginFrame();
    EXPECT_EQ(engine.input.touchCount(), 0);
}

// The app pauses when minimised and resumes when restored; a restore from a maximised window
// (never away) must not resume a game the player paused.
class PauseRecorder : public Behaviour {
    QT_COMPONENT(PauseRecorder)
    std::vector<bool> pauses;
    // Keeps every call in order, so a repeated pause or resume shows up as an extra entry.
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(WindowTest, MinimisingPausesTheAppAndOnlyARealReturnResumesIt) {
    auto* recorder = engine.createObject("recorder")->add<PauseRecorder>();
    auto windowEvent = [&](std::uint8_t kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        push(e);
    };
    engine.onCollectInput = [&] { window->pollEvents(engine); };
    // No minimise came before this, so the recorder must stay empty; the same event after a
    // minimise, further down, must add the false.
    windowEvent(SDL_WINDOWEVENT_RESTORED); // from maximised
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(recorder->pauses.empty());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    engine.runFrame(1.0 / 60);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
}

// Losing focus pauses as minimising does; focus lost and then minimised is one pause, restored
// and then focused one resume.
TEST_F(WindowTest, LosingFocusPausesTheAppAndFocusResumesIt) {
    auto* recorder = engine.createObject("recorder")->add<PauseRecorder>();
    engine.onCollectInput = [&] { window->pollEvents(engine); };
    const struct {
        const char* what;
        std::vector<std::uint8_t> events;
        std::vector<bool> pauses;
    } cases[] = {
        {"focus lost, then back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
        {"focus lost, minimised, restored, focused",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {true, false}},
    };
    // The cases share one engine and window. Each ends resumed, so the next starts from a running
    // app and only the record needs clearing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->pauses.clear();
        for (std::uint8_t kind : c.events) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = kind;
            push(e);
            // One frame per event, so each change is handled in its own poll. In the second case
            // the minimise adds nothing to the pause from the lost focus, and the last two events
            // together add a single false.
            engine.runFrame(1.0 / 60);
        }
        EXPECT_EQ(recorder->pauses, c.pauses);
    }
}

// The poll alone sets the quit request; no frame has to run.
TEST_F(WindowTest, ClosingTheWindowQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    window->pollEvents(engine);
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
} // namespace qt
