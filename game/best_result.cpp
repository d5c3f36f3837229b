/*
 * Stores best results in the preferences, one per key.
 */
#include "game/best_result.h"

#include "base/pref_keys.h"
#include "platform/core/prefs.h"

namespace qt {

int keepBestResult(Prefs& prefs, const char* key, int result) {
    const int best = prefs.get(key);
    if (best >= result) return best;
    prefs.set(key, result);
    return result;
}

int keepDailyBest(Prefs& prefs, int day, int seconds) {
    // The first result of another day replaces the stored best even when lower: 90 today takes the
    // place of yesterday's 137.
    if (prefs.get(keys::kDailyBestDay) != day) {
        prefs.set(keys::kDailyBestDay, day);
        prefs.set(keys::kDailyBest, seconds);
        return seconds;
    }
    return keepBestResult(prefs, keys::kDailyBest, seconds);
}

} // namespace qt
