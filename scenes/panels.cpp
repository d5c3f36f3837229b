// The modal panels of a mode scene. Each is a full-screen dimmer (it takes the taps meant for
// the HUD below) with a centred window; the smallest screen, 4:3, is 960 units wide.
#include "game/daily_run.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "menu/game_over_music.h"
#include "menu/send_mail.h"
#include "menu/settings_panel.h"
#include "menu/sound_manager.h"
#include "platform/core/engine.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/ui_kit.h"

namespace qt::scene {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kButtonSize{300, 78};

Button* control(Engine& e, Object& parent, const std::string& name, const Place& place,
                const std::string& caption, SoundManager& sound) {
    Button* b = button(e, parent, name, place, caption);
    b->addCall(sound, "makebuttonClickSound");
    return b;
}

// A control of the standard size, `y` units above the window's middle.
Button* control(Engine& e, Object& window, const std::string& name, float y, const std::string& caption,
                SoundManager& sound) {
    return control(e, window, name, at(kMiddle, {0, y}, kButtonSize), caption, sound);
}

void title(Engine& e, Object& window, const std::string& name, const std::string& text, float y) {
    label(e, window, name, at(kMiddle, {0, y}, {560, 70}), text, 52);
}

// "Label   value" on one row; returns the value's text.
Text* resultRow(Engine& e, Object& window, const std::string& name, const std::string& caption, float y) {
    label(e, window, name + "Label", at(kMiddle, {-130, y}, {240, 56}), caption, 36, Text::Align::Right);
    return label(e, window, name, at(kMiddle, {130, y}, {200, 56}), "0", 44, Text::Align::Left);
}

Object& panelOf(Object* window) {
    return *window->parent();
}

Object& pausePanel(Engine& e, const ModeScene& s, Object& canvas, SettingsPanel& settings) {
    Object* w = modal(e, canvas, "PausePanel", {560, 560});
    Object& panel = panelOf(w);
    title(e, *w, "PauseTitle", "Paused", 205);
    Button* resume = control(e, *w, "ResumeButton", 95, "Resume", s.sound);
    resume->addSetActive(panel, false);
    resume->addCall(s.manager, "resumeButtonĆlicked");
    control(e, *w, "RestartButton", 5, "Restart", s.sound)->addCall(s.manager, "restartButtonClicked");
    control(e, *w, "PauseSettingsButton", -85, "Settings", s.sound)->addCall(settings, "openSettings");
    control(e, *w, "PauseHomeButton", -175, "Home", s.sound)->addCall(s.manager, "homeButtonClicked");
    // The pause control raises this panel; its operation only holds play.
    s.manager.pauseButton->get<Button>()->addSetActive(panel, true);
    return panel;
}

Object& helpScreen(Engine& e, const ModeScene& s, Object& canvas) {
    Object* w = modal(e, canvas, "HelpScreen", {720, 440});
    title(e, *w, "HelpTitle", "Danger!", 150);
    label(e, *w, "HelpText", at(kMiddle, {0, 30}, {640, 150}),
          "Every third dinosaur you bring down fills the danger bar. A full bar sends a predator "
          "charging at you: stop it before it reaches the ridge.",
          30);
    control(e, *w, "HelpCloseButton", -140, "Got it", s.sound)->addCall(s.hud, "helpScreenClosed");
    return panelOf(w);
}

// Shown after a successful revive; play stays held until its close control resumes it.
Object& rewardPanel(Engine& e, const ModeScene& s, Object& canvas) {
    Object* w = modal(e, canvas, "RewardedLifePanel", {620, 360});
    Object& panel = panelOf(w);
    title(e, *w, "RewardTitle", "One more life!", 100);
    label(e, *w, "RewardText", at(kMiddle, {0, 10}, {560, 60}), "Thanks for watching. Back to the hunt.", 30);
    Button* close = control(e, *w, "RewardCloseButton", -100, "Continue", s.sound);
    close->addSetActive(panel, false);
    close->addCall(s.manager, "resumeButtonĆlicked");
    return panel;
}

struct GameOverPanel {
    Object& panel;
    Button& rate; // raises the rating panel
};

GameOverPanel gameOverPanel(Engine& e, const ModeScene& s, Object& canvas) {
    Object* w = modal(e, canvas, "GameOverPanel", {640, 520});
    title(e, *w, "GameOverTitle", "Game Over", 190);
    if (s.mode == GameMode::Hunt) {
        s.hud.CurrentscoreText = resultRow(e, *w, "CurrentscoreText", "Score", 90);
        s.hud.BestScoreText = resultRow(e, *w, "BestScoreText", "Best", 30);
    } else {
        s.hud.currentTime = resultRow(e, *w, "currentTime", "Seconds", 90);
        s.hud.bestTime = resultRow(e, *w, "bestTime", "Best", 30);
        // Shown only when a daily run ends.
        Text* code = label(e, *w, "DailyRunCode", at(kMiddle, {0, -22}, {600, 44}), "", 30);
        code->object().setActive(false);
        auto* daily = e.createObject("DailyRun")->add<DailyRun>();
        daily->codeText = code;
        // Under the lives while a daily run is played: the day's runners, its own best.
        Text* day =
            label(e, canvas, "DailyRunDay", at({0, 1}, {170, -110}, {300, 32}), "", 24, Text::Align::Left);
        day->object().setActive(false);
        daily->dayText = day;
    }
    // Replay and home side by side, sharing the row the grid gives them.
    Object& row = grid(e, *w, "GameOverButtons", at(kMiddle, {0, -90}, {560, kButtonSize.y}),
                       GridLayout::Constraint::Rows, 1, {24, 0})
                      ->object();
    const Place cell = at(kMiddle, {0, 0}, kButtonSize); // the grid sizes it; the caption follows its height
    control(e, row, "ReplayButton", cell, "Replay", s.sound)->addCall(s.hud, "replayButtonClick");
    control(e, row, "GameOverHomeButton", cell, "Home", s.sound)->addCall(s.hud, "homeButtonClick");
    Button* rate = button(e, *w, "RateButton", at({1, 0}, {-70, 60}, {92, 72}), "Rate");
    rate->addCall(s.sound, "makebuttonClickSound");
    Object& panel = panelOf(w);
    panel.add<GameOverMusic>();
    return {panel, *rate};
}

// The store page or a feedback mail, as on the menu.
Object& rateUsPanel(Engine& e, const ModeScene& s, Object& canvas) {
    Object* w = modal(e, canvas, "RateUs", {600, 470});
    Object& panel = panelOf(w);
    auto* mail = panel.add<SendMail>();
    title(e, *w, "RateUsTitle", "Enjoying Quarry Trail?", 170);
    label(e, *w, "RateUsText", at(kMiddle, {0, 110}, {540, 60}), "Tell other hunters what you think.", 30);
    control(e, *w, "RateUsStarButton", 30, "Rate 5 stars", s.sound)->addCall(*mail, "GiveStar");
    control(e, *w, "RateUsMailButton", -60, "Send feedback", s.sound)->addCall(*mail, "EmailUs");
    control(e, *w, "RateUsLaterButton", -160, "Later", s.sound)->addSetActive(panel, false);
    return panel;
}

} // namespace

void buildPanels(Engine& e, const ModeScene& s, Object& canvas, SettingsPanel& settings) {
    Object& help = helpScreen(e, s, canvas);
    s.manager.helpScreen = &help;
    s.hud.helpScreen = &help;
    s.manager.pausePanel = &pausePanel(e, s, canvas, settings);
    s.manager.RewardedLifePanel = &rewardPanel(e, s, canvas);
    const GameOverPanel over = gameOverPanel(e, s, canvas);
    Object& gameOver = over.panel;
    Object& rate = rateUsPanel(e, s, canvas); // a later sibling: drawn over the game-over panel
    over.rate.addSetActive(rate, true);
    s.manager.gameOverPanel = &gameOver;
    s.hud.gameOverPanel = &gameOver;
    s.manager.rateUs = &rate;
    for (Object* panel :
         {&help, s.manager.pausePanel.get(), s.manager.RewardedLifePanel.get(), &gameOver, &rate})
        panel->setActive(false);
}

} // namespace qt::scene
