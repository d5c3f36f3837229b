// quarrytrail: the game in a window, or headless for tests and benchmarks.
#include "platform/core/app_info.h"
#include "platform/video/decoder_process.h"
#include "runner/app.h"
#include "runner/verify_code.h"

#include <cstdio>

int main(int argc, char** argv) {
    // A copy of the game started to decode a video does only that, before anything else starts.
    if (const auto exitCode = qt::runAsVideoDecoderIfAsked(argc, argv)) return *exitCode;
    std::string error;
    auto options = qt::runner::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quarrytrail: %s\n%s", error.c_str(), qt::runner::usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(qt::runner::usageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("quarrytrail %s\n", qt::app::kVersion);
        return 0;
    }
    if (!options->verifyCode.empty()) return qt::runner::verifyScoreCode(options->verifyCode);
    return qt::runner::run(*options);
}
