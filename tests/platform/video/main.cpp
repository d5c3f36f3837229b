// The video tests' own main: like the game, this program hosts the decoder processes its players
// start, so the tests go through them.
#include "platform/video/decoder_process.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (const auto exitCode = qt::runAsVideoDecoderIfAsked(argc, argv)) return *exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
