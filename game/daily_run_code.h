#pragma once
// The daily Survive run: a seed for the day's spawns, the same on every device, and the short
// score code a player shares, "YYYYMMDD-SECONDS-CHECK" (for example "20261224-137-K7QF2M").
// Any copy of the game checks a code offline, so the check value holds no secret: it catches
// typing slips and edited numbers, not a forger who has the game.

#include <cstdint>
#include <optional>
#include <string>

namespace qt::daily {

// Today's date in UTC as YYYYMMDD: the same day everywhere at the same moment.
int todayUtc();
// Whether YYYYMMDD names a real day (years 2000 to 2999).
bool isCalendarDate(int date);
// The seed of the day's spawns.
std::uint64_t daySeed(int date);
// The score code of surviving `seconds` whole seconds on `date`.
std::string scoreCode(int date, int seconds);

struct CodeCheck {
    bool valid = false;
    int date = 0; // YYYYMMDD, when the code could be read
    int seconds = 0;
    std::string reason; // why it is not valid
};
CodeCheck verifyCode(const std::string& code);

} // namespace qt::daily
