#pragma once

namespace qt {

class Prefs;

// The stored best under `key` (0 when missing), replaced by `result` only when beaten.
// Returns the best including this result, as the game-over screen shows it.
int keepBestResult(Prefs& prefs, const char* key, int result);

// The daily run's best of `day` (YYYYMMDD): a best of another day gives way to this result.
int keepDailyBest(Prefs& prefs, int day, int seconds);

} // namespace qt
