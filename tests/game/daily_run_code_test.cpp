// The daily run's score code: made and checked offline by any copy of the game.
#include "game/daily_run_code.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace qt::daily {
namespace {

// A character other than `c` in the code's alphabet.
char other(char c) {
    // The result differs from `c` for every input, so replacing a character with it always alters
    // the code.
    return c == 'A' ? 'B' : 'A';
}

TEST(DailyRunCodeTest, ACodeNamesItsDaySecondsAndCheckValue) {
    // The code is the date, the seconds and a six-character check value joined by dashes: 8 + 1 +
    // 3 + 1 characters come before the check value, hence the 13 here and in the next test.
    const std::string code = scoreCode(20261224, 137);
    ASSERT_EQ(code.size(), std::string("20261224-137-XXXXXX").size());
    EXPECT_EQ(code.substr(0, 13), "20261224-137-");
    EXPECT_EQ(code, scoreCode(20261224, 137)); // the same on every device
    EXPECT_NE(code, scoreCode(20261225, 137));
}

// The date and seconds are compared only for valid codes; refused rows leave them 0.
struct CodeCase {
    const char* name;
    std::string code;
    bool valid;
    int date, seconds; // what a valid code reads as
};

TEST(DailyRunCodeTest, VerifiesGenuineCodesAndRefusesTamperedOnes) {
    const std::string genuine = scoreCode(20261224, 137);
    // This check value belongs to 20261224 and 137 alone, so rows that put it behind another day
    // or other seconds must be refused.
    const std::string check = genuine.substr(13);
    std::string slipped = genuine;
    slipped.back() = other(slipped.back());
    // The two 29 February rows are a pair: 2028 is a leap year and 2027 is not. The row with 0
    // seconds shows that zero is a valid result, while a missing number is not.
    const CodeCase cases[] = {
        {"genuine", genuine, true, 20261224, 137},
        {"genuine, typed in lower case",
         "20261224-137-" + std::string(1, char(std::tolower(check[0]))) + check.substr(1), true, 20261224,
         137},
        {"another day's genuine code", scoreCode(20270101, 42), true, 20270101, 42},
        {"a leap day", scoreCode(20280229, 0), true, 20280229, 0},
        {"seconds raised", "20261224-138-" + check, false, 0, 0},
        {"moved to another day", "20261225-137-" + check, false, 0, 0},
        {"check value slipped", slipped, false, 0, 0},
        {"no such day", "20261332-137-" + check, false, 0, 0},
        {"not a leap year", "20270229-137-" + check, false, 0, 0},
        {"too short a check", "20261224-137-" + check.substr(1), false, 0, 0},
        {"seconds with a leading zero", "20261224-0137-" + check, false, 0, 0},
        {"no seconds", "20261224--" + check, false, 0, 0},
        {"negative seconds", "20261224--5-" + check, false, 0, 0},
        {"empty", "", false, 0, 0},
        {"not a code", "hello", false, 0, 0},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.code);
        const CodeCheck got = verifyCode(c.code);
        EXPECT_EQ(got.valid, c.valid);
        // The reason is filled exactly when the code is refused, so a caller can show it without a
        // case for an empty text.
        if (c.valid) {
            EXPECT_EQ(got.date, c.date);
            EXPECT_EQ(got.seconds, c.seconds);
            EXPECT_TRUE(got.reason.empty());
        } else {
            EXPECT_FALSE(got.reason.empty());
        }
    }
}

// The seed depends on the date alone: asking twice gives the same value, and the next day gives
// another. Today's date must also pass the calendar check that dates are held to.
TEST(DailyRunCodeTest, EachDayHasItsOwnSeed) {
    EXPECT_EQ(daySeed(20261224), daySeed(20261224));
    EXPECT_NE(daySeed(20261224), daySeed(20261225));
    EXPECT_TRUE(isCalendarDate(todayUtc()));
}

} // namespace
} // namespace qt::daily
