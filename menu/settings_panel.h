#pragma once
// The settings panel of the menu and of the pause panel: one row per player setting, each with a
// step back and a step on. Every change is stored at once and applied to what is running: the
// look and scope speeds, the bullet-time camera, the control side, the shot trace, the spotting
// aid, the frame cap, the shadow detail and the volumes. Its last row replays (or skips) the
// first-round guide. Draw distance and vegetation follow the next scene load.

#include "game/guide_steps.h"
#include "game/player_settings.h"
#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"

#include <vector>

namespace qt {

class SettingsPanel : public Behaviour {
    QT_COMPONENT(SettingsPanel)
    static inline Instance<SettingsPanel> instance;
    PlayerSettings settings;
    Handle<Object> panel;                     // the window, shown by `openSettings`
    std::vector<Handle<Text>> valueTexts;     // one per row, in row order
    std::vector<Handle<Object>> sideControls; // mirrored to the left for a left-handed layout
    bool mirrored = false;                    // the side controls are on the left now
    bool showGuide = false;                   // the first-round guide shows, now or in the next round

    void awake() override;
    void start() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void openSettings();
    void closeSettings();
    // The back key: the panel lies over the menu or the pause panel, so it is closed first. True
    // when it was open (the key is used up).
    bool closeOnBack();
    // Steps row `row` by `direction` (+1 on, -1 back), stores it and applies it.
    void change(int row, int direction);
    void apply();

    struct Row {
        const char* caption;
        const char* operation; // bound to the row's two controls with -1 and +1
    };
    static const std::vector<Row>& rows();
    static constexpr int kGuideRow = 11; // not a stored setting: the guide's own progress

  private:
    void showValues();
    void toggleGuide();
    void placeSideControls();
};

} // namespace qt
