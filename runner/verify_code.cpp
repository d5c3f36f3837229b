/*
 * Reports a score code's check as printed text and an exit status.
 */
#include "runner/verify_code.h"

#include "game/daily_run_code.h"

#include <cstdio>

namespace qt::runner {

int verifyScoreCode(const std::string& code) {
    const daily::CodeCheck c = daily::verifyCode(code);
    if (!c.valid) {
        std::printf("invalid: %s\n", c.reason.c_str());
        return 1;
    }
    // The date is one number, year * 10000 + month * 100 + day, split here by division and
    // remainder.
    std::printf("valid: daily Survive run of %04d-%02d-%02d, %d seconds survived\n", c.date / 10000,
                c.date / 100 % 100, c.date % 100, c.seconds);
    return 0;
}

} // namespace qt::runner
