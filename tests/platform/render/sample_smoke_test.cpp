// The whole game binary in a window on the virtual display: the sample scene is drawn (a
// picture, not one flat colour) and --stats prints its figures.

#include "png_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace qt {
namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun runGame(const std::string& arguments) {
    // The game unloads Mesa's and SDL's libraries as it closes its window, so a sanitizer build
    // cannot name what they keep to the end; the game's own leaks are checked by its headless runs.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string command = std::string(QT_BINARY_DIR) + "/quarrytrail " + arguments + " 2>&1";
    GameRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), int(buffer.size()), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double figure(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) return -1;
    return std::stod(m[1].str());
}

TEST(SampleSceneSmokeTest, DrawsALitAnimatedPictureAndPrintsItsStats) {
    const std::string shot = std::string(QT_BINARY_DIR) + "/sample_smoke.png";
    std::remove(shot.c_str());
    const GameRun run = runGame("--scene sample --frames 120 --fps 60 --stats --screenshot " + shot +
                                " --log " + QT_BINARY_DIR + "/sample_smoke.log");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(figure(run.output, R"(draw calls (\d+))"), 0) << run.output;
    EXPECT_GT(figure(run.output, R"(triangles (\d+))"), 0) << run.output;
    EXPECT_GT(figure(run.output, R"(cpu frame time ([0-9.]+) ms)"), 0) << run.output;
    EXPECT_GT(figure(run.output, R"(first frame ([0-9.]+) s)"), 0) << run.output;

    const test::PngImage image = test::readPng(shot);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(image.distinctColours(), 200) << "a picture, not one flat colour";
    // The sky above, the hill below, the UI panel top left: three different colours.
    EXPECT_NE(image.pixel(900, 20), image.pixel(640, 650));
    EXPECT_NE(image.pixel(100, 40), image.pixel(900, 20));
}

TEST(SampleSceneSmokeTest, RunsHeadlessWithoutDrawing) {
    const GameRun run = runGame("--headless --scene sample --frames 60 --stats --log -");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("draw calls 0"), std::string::npos) << run.output;
}

} // namespace
} // namespace qt
