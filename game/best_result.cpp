/*
 * Reads a stored best and writes the preference only when the result is higher.
 */
#include "game/best_result.h"

#include "platform/core/prefs.h"

namespace qt {

int keepBestResult(Prefs& prefs, const char* key, int result) {
    const int best = prefs.get(key);
    // A tie writes nothing, so a first result of 0 leaves the key missing.
    if (best >= result) return best;
    prefs.set(key, result);
    return result;
}

} // namespace qt
