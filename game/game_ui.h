#pragma once
// The heads-up display and rule keeper of a mode scene: scores of both modes, the three lives,
// the rule that a shot without a hit costs a life, the danger bar of Hunt mode, the game-over
// screen with stored bests; and the shot feedback line, the blood overlay, the help window,
// hiding and re-showing the controls, and the revive offer between a loss and game over.

#include "game/shot_record.h"
#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qt {

class GameUI : public Behaviour {
    QT_COMPONENT(GameUI)
    Handle<Text> scoreText;
    int score = 0; // fed only by increaseScore
    static inline Instance<GameUI> instance;
    Handle<Object> gameOverPanel;
    int totalLifes = 3; // also the shots the player may still miss
    Handle<Object> gun;
    Handle<Object> lifeImages; // three child icons
    bool gameOver = false;
    Handle<Object> shootText; // carries the feedback line's text widget
    std::vector<std::string> shootSuccessText;
    std::vector<std::string> shootFailText;
    bool hitted = false;  // the shot being settled struck a live dinosaur (set with `shot`)
    ShotRecord shot;      // the rifle's latest shot: what it struck, when, with which receiver
    Handle<Object> blood; // the overlay; its first child is the detail
    Handle<Object> fireButton;
    Handle<Object> zoomButton;
    Handle<Object> zoomBackground;
    Handle<Image> dangerBar;
    Handle<Object> sDinobutton; // first child shows the Hunt score
    Handle<Object> dangerIcon;
    Handle<Object> rDinoIcon; // animated; first child shows the Survive kill count
    int rScore = 0;
    int totalHuntingScore = 0;
    Handle<Object> fpsCamera;
    bool dinoAttacked = false; // a dinosaur is attacking the player
    Handle<Object> helpScreen;
    int helpWindowStatus = 0; // copy of "HL"
    Handle<Text> CurrentscoreText;
    Handle<Text> BestScoreText;
    Handle<Text> currentTime;
    Handle<Text> bestTime;
    bool HideOverlap = false; // the game-over clean-up is due
    Handle<Object> gunHide;
    Handle<Object> CrossHair;

    void awake() override;
    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // --- scoring, lives, danger bar, game over ---
    void increseSdinoScore(int sc);
    void increaseLdinoScore(int sc);
    void RunningModeScore(int sc);
    void increaseScore(int sc);
    void increaseDangerBar();
    void checkGameOver();
    // The rifle fires: a new record opens, and its number goes with the shot's bullets.
    int openShot();
    // A bullet of shot `number` struck a live dinosaur. False (and logged) when that shot is no
    // longer the one being settled: a strike cannot change an outcome already settled.
    bool recordStrike(int number, Object& dinosaur, Object* receiver);
    void loseLife();
    void increseLife(int li);
    void manageLifeImages();
    int checkHighScoreHunt(int sc);
    int checkHighScoreSurvive(int sc);
    void EndtheGame();
    void showGameOver();

    // --- feedback, blood, help window, revive ---
    void selectShootSuccessText();
    void selectShootFailText();
    Routine hideShootStatusText();
    Routine playerblood();
    void playerDead();
    void removeBlood();
    Routine showHelpWindow();
    void showingHelpWindow();
    void helpScreenClosed();
    void gameOverHidingThings();
    void hidePlayerObjects();
    void ShowReviveOptions();
    void ContinueGamePlay();
    void resumeGameplay();
    void UnhideObjects();
    void homeButtonClick();
    void replayButtonClick();

  private:
    void showFeedbackLine(const std::vector<std::string>& lines);
    void showHuntScore();
    void cleanUpAfterGameOver();
    std::uint64_t hideOverlapFrame_ = 0; // the frame HideOverlap was set in: the clean-up waits for the next
    int feedbackLinesShown_ = 0;         // a miss line's hiding leaves a newer line alone
};

} // namespace qt
