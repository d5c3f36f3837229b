#pragma once
// Per-scene controller of a mode scene: the pause state of play, the time scale while pausing,
// the pause panel's controls, the back key, the app going to the background, the control lock
// while a followed bullet flies, and the two requests for a revive by rewarded video.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"

namespace qt {

class GameManager : public Behaviour {
    QT_COMPONENT(GameManager)
    static inline Instance<GameManager> instance;

    Handle<Behaviour> actionCamera; // the scene's action camera; bullets read it
    bool gamePaused = false;        // play is held: dinosaurs, action camera and touch controls stand still
    Handle<Object> pausePanel;
    Handle<Object> gameOverPanel; // the same object as the HUD's
    Handle<Object> rateUs;
    Handle<Object> helpScreen; // the same object as the HUD's
    bool moreGamesShow = false;
    bool bulletMoving = false; // a shot is followed by the action camera
    Handle<Object> pauseButton;
    Handle<Object> zoomButton;
    Handle<Object> dangerIcon;
    Handle<Object> HideTimer; // HUD status hidden while a loss is handled
    Handle<Object> RewardedLifePanel;
    bool continueEnable = false; // a revive offer began; consumed once by the revive hold

    void start() override;
    void update() override;
    void onApplicationPause(bool status) override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void pauseButtonClicked();
    void resumeButtonĆlicked();
    void restartButtonClicked();
    void homeButtonClicked();
    void bulletMovement();
    void bulletStop();
    void gameRevive();
    void gameReviveSurvive();

  private:
    void applyBackKey();
    void applyReviveHold();
    void setControlsLocked(bool locked);
    bool reviveOfferShown() const;
    bool popupEnabled() const;
};

} // namespace qt
