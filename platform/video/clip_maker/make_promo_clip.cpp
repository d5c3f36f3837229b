// Draws and encodes the game's built-in promo clip: a few looping seconds of a harbour at dawn,
// a bakery on the quay with smoke from its chimney and a boat rocking on the swell. Run by the
// build; the popup plays the result whenever no promoted video is at hand.
//
//   make_promo_clip OUT.mp4
#include "platform/video/clip_maker/clip_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Four seconds at 24 frames per second give 96 frames. Both sides are even, so each 2 x 2 block of
// pixels has one whole chroma sample.
constexpr int kWidth = 640, kHeight = 360, kFps = 24, kSeconds = 4;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// Because t is clamped, callers may pass a raw distance or ratio: 0 or less gives a, 1 or more
// gives b.
Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The scene at time t (seconds, looping every kSeconds), one pixel.
Rgb pixel(int x, int y, double t) {
    // Goes once round the circle in the length of the clip. Each sine of time below takes a whole
    // multiple of it, so a frame at 4 s would equal the one at 0 s and the loop has no jump.
    const double phase = 2 * kPi * t / kSeconds;
    const double horizon = 220;
    const double fx = x, fy = y;
    // sky and sun
    Rgb c = mix({0.98, 0.72, 0.48}, {0.42, 0.62, 0.86}, 1 - fy / horizon);
    const double sun = std::hypot(fx - 470, fy - 150);
    // Full sun colour up to 30 pixels from the centre, then a soft edge out to 38: at distance 34
    // sun and sky mix half and half.
    if (sun < 38) c = mix({1.0, 0.93, 0.7}, c, (sun - 30) / 8);
    // smoke puffs rising from the chimney
    for (int i = 0; i < 4; ++i) {
        // The puffs are a quarter of a cycle apart: at t = 1, puff 0 has age 0.25 and puff 3 has
        // wrapped to 0. A puff has faded out as its age nears 1, so its jump back to the chimney
        // does not show.
        const double age = std::fmod(t / kSeconds + i * 0.25, 1.0);
        const double px = 168 + 20 * age + 6 * std::sin(phase * 2 + i);
        const double py = 96 - 90 * age;
        const double r = 8 + 14 * age;
        if (std::hypot(fx - px, fy - py) < r) c = mix(c, {0.92, 0.92, 0.94}, 0.75 * (1 - age));
    }
    // the bakery: walls, roof, door, warm window, chimney
    if (fx > 90 && fx < 230 && fy > 140 && fy < horizon) c = {0.86, 0.74, 0.56};
    // A triangle with its tip at y 96. Its half-width grows by 1.7 a row to about 75 at y 140,
    // slightly more than the walls' 70.
    if (fy > 96 && fy <= 140 && std::abs(fx - 160) < (fy - 96) * 1.7) c = {0.66, 0.24, 0.18};
    // Later shapes paint over earlier ones, so the chimney has to follow the roof, and the smoke
    // above comes out from behind both.
    if (fx > 160 && fx < 178 && fy > 92 && fy < 120) c = {0.45, 0.3, 0.25};
    if (fx > 110 && fx < 140 && fy > 160 && fy < 186)
        c = mix({1.0, 0.82, 0.4}, {1.0, 0.62, 0.2}, 0.5 + 0.5 * std::sin(phase * 3));
    if (fx > 175 && fx < 205 && fy > 170 && fy < horizon) c = {0.42, 0.26, 0.16};
    // quay
    if (fx < 300 && fy >= horizon && fy < horizon + 18) c = {0.55, 0.52, 0.5};
    // sea with moving swell
    if (fy >= horizon && !(fx < 300 && fy < horizon + 18)) {
        // The product passes the 0.82 used for foam only where both sines are near a peak or both
        // near a trough, which gives separate patches instead of full stripes.
        const double wave = std::sin(fx * 0.045 + phase * 2 + fy * 0.2) * std::sin(fy * 0.35 - phase);
        c = mix({0.16, 0.42, 0.58}, {0.06, 0.22, 0.36}, (fy - horizon) / (kHeight - horizon));
        if (wave > 0.82) c = mix(c, {0.9, 0.95, 1.0}, 0.6);
    }
    // the boat, rocking
    const double bob = 5 * std::sin(phase * 2);
    // Runs 0.8 radians ahead of the bob, so the boat leans over before it reaches the top of its
    // rise.
    const double tilt = 0.06 * std::sin(phase * 2 + 0.8);
    const double bx = fx - 430, by = fy - (horizon + 40 + bob);
    // Turns the pixel into the boat's own coordinates rather than turning the boat, so the hull,
    // mast and sail tests below can be written as if it stood level.
    const double rx = bx * std::cos(tilt) + by * std::sin(tilt),
                 ry = -bx * std::sin(tilt) + by * std::cos(tilt);
    // y grows downwards: the hull is 70 wide on either side at its top edge, ry -14, and narrows
    // to about 44 at ry 8.
    if (ry > -14 && ry < 8 && std::abs(rx) < 70 - (ry + 14) * 1.2) c = {0.62, 0.2, 0.14};
    if (ry > -80 && ry <= -14 && std::abs(rx + 4) < 2.5) c = {0.3, 0.22, 0.16};
    if (ry > -76 && ry <= -20 && rx > 0 && rx < (ry + 80) * 0.75) c = {0.97, 0.95, 0.9};
    return c;
}

void drawFrame(AVFrame* f, double t) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = pixel(x, y, t);
            // The three weights add up to 1, so Y runs from 16 for black to 235 for white.
            const double Y = 16 + 219 * (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b);
            // Rows lie linesize bytes apart, which can be more than the width because FFmpeg pads
            // them.
            f->data[0][y * f->linesize[0] + x] = std::uint8_t(std::clamp(Y, 0.0, 255.0));
            // One chroma sample serves a 2 x 2 block and is taken from its top left pixel. The
            // test skips a pixel as soon as x or y is odd, such as (2, 3).
            if ((x | y) & 1) continue;
            // The weights of U add up to 0, and so do those of V, so any grey gives 128 in both.
            const double U = 128 + 224 * (-0.1146 * c.r - 0.3854 * c.g + 0.5 * c.b);
            const double V = 128 + 224 * (0.5 * c.r - 0.4542 * c.g - 0.0458 * c.b);
            f->data[1][(y / 2) * f->linesize[1] + x / 2] = std::uint8_t(std::clamp(U, 0.0, 255.0));
            f->data[2][(y / 2) * f->linesize[2] + x / 2] = std::uint8_t(std::clamp(V, 0.0, 255.0));
        }
}

} // namespace

int main(int argc, char** argv) {
    using namespace qt::clips;
    if (argc != 2) fail("usage: make_promo_clip OUT.mp4");
    ClipFile out(argv[1], "mp4");
    AVCodecContext* codec = openEncoder("mpeg4", kWidth, kHeight, AV_PIX_FMT_YUV420P, kFps, out.format());
    out.begin(codec);
    AVFrame* frame = makeFrame(codec->pix_fmt, kWidth, kHeight);
    for (int i = 0; i < kFps * kSeconds; ++i) {
        av_frame_make_writable(frame);
        drawFrame(frame, double(i) / kFps);
        frame->pts = i;
        out.write(codec, frame);
    }
    out.write(codec, nullptr);
    out.finish();
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    return 0;
}
