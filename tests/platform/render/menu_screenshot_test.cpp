// The menu in a window on the virtual display: its title is drawn in its gradient, gold at the
// start of the line to ember at its end, and --stats shows the frame-rate counter on screen.

#include "game_run.h"
#include "png_file.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace qt {
namespace {

struct Area {
    int left = 0, top = 0, right = 0, bottom = 0; // pixels of the image, y from the top
};

// A widget's rectangle from a dump (pixels from the bottom left) in image rows.
Area areaOf(const nlohmann::json& rect, int imageHeight) {
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    return {int(x), imageHeight - int(y + h), int(x + w), imageHeight - int(y)};
}

struct Ink {
    double g = 0, b = 0;
    int count = 0;
};

TEST(MenuScreenshotTest, TheTitleShowsItsGradientAndStatsShowTheFrameRate) {
    const std::string dir = QT_BINARY_DIR, shot = dir + "/menu_title.png", dump = dir + "/menu_title.dump";
    const std::string script = dir + "/menu_title.txt";
    std::ofstream(script) << "59 dump obj:Title obj:FrameRateText\n";
    std::remove(shot.c_str());
    const test::GameRun run =
        test::runGame("--frames 60 --fps 60 --stats --script " + script + " --dump " + dump +
                      " --screenshot " + shot + " --log " + dir + "/menu_title.log");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "no dump";
    const nlohmann::json state = nlohmann::json::parse(line);
    const test::PngImage image = test::readPng(shot);
    ASSERT_GT(image.width, 0);

    // The title's letters are its bright warm pixels; the band behind them is dark.
    const Area title = areaOf(state["objects"]["Title"]["rect"], image.height);
    auto isInk = [](test::Rgb p) { return p.r > 200 && p.r - p.b > 100; };
    int first = image.width, last = -1;
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.right; ++x)
            if (isInk(image.pixel(x, y))) first = std::min(first, x), last = std::max(last, x);
    ASSERT_GT(last - first, 200) << "the title is drawn";
    // The letters of the first and the last fifth of the line.
    Ink start, end;
    const int fifth = (last - first) / 5;
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = first; x <= last; ++x) {
            const test::Rgb p = image.pixel(x, y);
            if (!isInk(p) || (x > first + fifth && x < last - fifth)) continue;
            Ink& ink = x <= first + fifth ? start : end;
            ink.g += p.g, ink.b += p.b, ++ink.count;
        }
    ASSERT_GT(start.count, 50);
    ASSERT_GT(end.count, 50);
    EXPECT_GT(start.g / start.count, 180) << "gold at the start";
    EXPECT_LT(end.g / end.count, 130) << "ember at the end";

    // --stats in the window: the counter runs on the virtual clock and its line is drawn.
    EXPECT_NEAR(state["instances"]["FrameRateCounter"]["framesPerSecond"].get<double>(), 60, 0.01);
    const Area counter = areaOf(state["objects"]["FrameRateText"]["rect"], image.height);
    int bright = 0;
    for (int y = counter.top; y < counter.bottom; ++y)
        for (int x = counter.left; x < counter.right; ++x)
            if (const test::Rgb p = image.pixel(x, y); p.r > 200 && p.g > 200) ++bright;
    EXPECT_GT(bright, 30) << "the frame-rate line is on screen";
}

} // namespace
} // namespace qt
