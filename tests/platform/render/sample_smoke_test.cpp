// The whole game binary in a window on the virtual display: the sample scene is drawn (a
// picture, not one flat colour) and --stats prints its figures.

#include "game_run.h"
#include "png_file.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace qt {
namespace {

using test::runGame;

double figure(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) return -1;
    return std::stod(m[1].str());
}

TEST(SampleSceneSmokeTest, DrawsALitAnimatedPictureAndPrintsItsStats) {
    const std::string shot = std::string(QT_BINARY_DIR) + "/sample_smoke.png";
    std::remove(shot.c_str());
    const test::GameRun run = runGame("--scene sample --frames 120 --fps 60 --stats --screenshot " + shot +
                                      " --log " + QT_BINARY_DIR + "/sample_smoke.log");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(figure(run.output, R"(draw calls (\d+))"), 0) << run.output;
    EXPECT_GT(figure(run.output, R"(triangles (\d+))"), 0) << run.output;
    EXPECT_GT(figure(run.output, R"(cpu frame time ([0-9.]+) ms)"), 0) << run.output;
    EXPECT_GT(figure(run.output, R"(first frame ([0-9.]+) s)"), 0) << run.output;
    // The start-up and frame-share lines other tools read.
    const double firstFrameMs = figure(run.output, R"(\nfirst frame after (\d+) ms\n)");
    EXPECT_GT(firstFrameMs, 0) << run.output;
    EXPECT_LT(firstFrameMs, 60'000) << run.output;
    const double gameMs =
        figure(run.output, R"(\ngame logic per frame ([0-9.]+) ms CPU, [0-9.]+ % of a [0-9.]+ ms frame)");
    EXPECT_GE(gameMs, 0) << run.output;
    EXPECT_LT(gameMs, figure(run.output, R"(of a ([0-9.]+) ms frame)")) << run.output;

    const test::PngImage image = test::readPng(shot);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(image.distinctColours(), 200) << "a picture, not one flat colour";
    // The sky above, the hill below, the UI panel top left: three different colours.
    EXPECT_NE(image.pixel(900, 20), image.pixel(640, 650));
    EXPECT_NE(image.pixel(100, 40), image.pixel(900, 20));
}

TEST(SampleSceneSmokeTest, RunsHeadlessWithoutDrawing) {
    const test::GameRun run = runGame("--headless --scene sample --frames 60 --stats --log -");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("draw calls 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("game logic per frame "), std::string::npos) << run.output;
}

} // namespace
} // namespace qt
