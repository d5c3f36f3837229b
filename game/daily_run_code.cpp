/*
 * Builds and checks score codes made of a date, seconds and a check value, and derives a day's
 * seed. scoreCode() and verifyCode() share checkValue(), so a change to its constants, digits or
 * mixing makes codes already given out fail. verifyCode() tests the shape first, then the day, the
 * seconds and the check value, and the first failure sets the reason.
 */
#include "game/daily_run_code.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <vector>

namespace qt::daily {

namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"; // Crockford's base 32: no I, L, O, U
constexpr int kCheckLength = 6;                                // 30 bits
constexpr int kMostSeconds = 9999999;

std::uint64_t mix(std::uint64_t x) { // splitmix64's finaliser
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Anyone with the game can compute it: it catches mistyped and edited codes, it proves nothing.
std::string checkValue(int date, int seconds) {
    std::uint64_t h = mix(0x51a7'7e11'da11'7000ULL ^ std::uint64_t(date));
    // The cast to 32 bits keeps a negative count from filling the upper half when widened.
    h = mix(h ^ (std::uint64_t(std::uint32_t(seconds)) << 1));
    std::string out;
    // Each round turns the lowest 5 bits into a digit, 10 giving A and 31 giving Z, then shifts
    // them out.
    for (int i = 0; i < kCheckLength; ++i, h >>= 5)
        out += kDigits[h & 31];
    return out;
}

bool readInt(const std::string& text, int& out) {
    // Nine digits, at most 999999999, fit a 32-bit int; the digit test below also refuses a sign.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

std::vector<std::string> split(const std::string& text, char by) {
    // Starting with one part keeps empty fields: "A--B" gives three parts, the middle one empty,
    // which readInt() refuses.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == by)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

} // namespace

int todayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 126, 11 and 24 give 20261224.
    return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

bool isCalendarDate(int date) {
    const int year = date / 10000, month = date / 100 % 100, day = date % 100;
    // The month has to be checked before it indexes the table of lengths below.
    if (year < 2000 || year > 2999 || month < 1 || month > 12 || day < 1) return false;
    static const int length[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= length[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::uint64_t daySeed(int date) {
    return mix(0xda11'5eedULL + std::uint64_t(date));
}

std::string scoreCode(int date, int seconds) {
    return std::to_string(date) + "-" + std::to_string(seconds) + "-" + checkValue(date, seconds);
}

CodeCheck verifyCode(const std::string& code) {
    CodeCheck c;
    std::string upper;
    for (char ch : code)
        upper += char(std::toupper(static_cast<unsigned char>(ch)));
    const std::vector<std::string> parts = split(upper, '-');
    // The seconds as the game writes them, so one run has one code (no leading zeros).
    if (parts.size() != 3 || parts[0].size() != 8 || !readInt(parts[0], c.date) ||
        !readInt(parts[1], c.seconds) || parts[1] != std::to_string(c.seconds) ||
        parts[2].size() != size_t(kCheckLength)) {
        c.date = c.seconds = 0;
        c.reason = "not a score code (expected DATE-SECONDS-CHECK, for example 20261224-137-K7QF2M)";
        return c;
    }
    // From here on a refusal keeps the date and seconds that were read; only a malformed code sets
    // them to 0.
    if (!isCalendarDate(c.date)) {
        c.reason = "no such day: " + parts[0];
        return c;
    }
    if (c.seconds > kMostSeconds) {
        c.reason = "more seconds than a run can last: " + parts[1];
        return c;
    }
    if (parts[2] != checkValue(c.date, c.seconds)) {
        c.reason = "the check value does not match the date and time (a mistyped or edited code)";
        return c;
    }
    c.valid = true;
    return c;
}

} // namespace qt::daily
