#include "game/daily_run.h"

#include "base/pref_keys.h"
#include "dinosaurs/running_dinosaurs.h"
#include "game/daily_run_code.h"
#include "game/game_ui.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"

#include <cstdio>

namespace qt {

namespace {

// The `dailyDate` setting (YYYYMMDD) stands in for the clock, for tests and for replaying a day.
int today() {
    const int set = int(gameSettings().number("dailyDate", 0));
    if (set == 0) return daily::todayUtc();
    if (daily::isCalendarDate(set)) return set;
    gameLog().error("daily run: dailyDate " + std::to_string(set) + " is no day; using today");
    return daily::todayUtc();
}

// YYYYMMDD as the player reads it: 2027-01-02.
std::string dayOf(int date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

} // namespace

void DailyRun::awake() {
    instance = this;
}

// Before the spawner's first draw, which comes one spawn wait after the scene starts. The stored
// day is taken once: a replay or a later Survive from the menu is an ordinary game.
void DailyRun::start() {
    RunningDinosaurs* spawner = RunningDinosaurs::instance.get();
    if (!spawner) return;
    const int stored = gamePrefs().get(keys::kDailyRun);
    if (stored == 0) return;
    gamePrefs().remove(keys::kDailyRun);
    if (!daily::isCalendarDate(stored)) {
        gameLog().error("daily run: stored day " + std::to_string(stored) + " is no day; an ordinary game");
        return;
    }
    date = stored;
    spawner->seedSpawns(daily::daySeed(date));
    gameLog().info("daily run of " + std::to_string(date));
    if (Text* text = dayText.get()) {
        text->text = "DAILY RUN " + dayOf(date);
        text->object().setActive(true);
    }
}

void DailyRun::update() {
    if (date == 0 || !code.empty()) return;
    const GameUI* hud = GameUI::instance.get();
    const RunningDinosaurs* spawner = RunningDinosaurs::instance.get();
    if (!hud || !hud->gameOver || !spawner) return;
    code = daily::scoreCode(date, int(spawner->tm)); // whole seconds, as the game-over panel shows
    gameLog().info("daily run code " + code);
    if (Text* text = codeText.get()) {
        text->text = "Daily code " + code;
        text->object().setActive(true);
    }
}

void DailyRun::chooseDailyRun() {
    gamePrefs().set(keys::kDailyRun, today());
}

void DailyRun::inspect(Inspector& in) {
    in.field("date", date);
    in.field("code", code);
    in.field("codeText", codeText);
    in.field("dayText", dayText);
}

std::span<const Operation> DailyRun::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&DailyRun::chooseDailyRun>("chooseDailyRun"),
    };
    return kOperations;
}

} // namespace qt
