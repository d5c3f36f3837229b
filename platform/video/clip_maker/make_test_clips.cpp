// Makes the small H.264 clips the video tests play: an ordinary one, one whose pixel format
// changes midway (yuv444p, then yuv420p) and one whose picture size changes midway. Run by the
// build of the tests.
//
//   make_test_clips OUT_DIR
#include "platform/video/clip_maker/clip_file.h"

#include <cstdint>
#include <string>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace {

using namespace qt::clips;

constexpr int kFps = 24;

struct Yuv {
    int y, u, v;
};
constexpr Yuv kGreen{145, 54, 34}, kRed{81, 90, 240}; // BT.601, limited range

// A picture that moves from frame to frame, so that the clip holds real media data.
void drawMoving(AVFrame* f, int frame) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(f->format));
    for (int y = 0; y < f->height; ++y)
        for (int x = 0; x < f->width; ++x)
            f->data[0][y * f->linesize[0] + x] = std::uint8_t(16 + (x * 3 + y * 2 + frame * 7) % 219);
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < f->height >> d->log2_chroma_h; ++y)
            for (int x = 0; x < f->width >> d->log2_chroma_w; ++x)
                f->data[p][y * f->linesize[p] + x] = std::uint8_t(64 + (x * p + y + frame * 3) % 128);
}

void fill(AVFrame* f, Yuv c) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(f->format));
    const int value[3] = {c.y, c.u, c.v};
    for (int p = 0; p < 3; ++p) {
        const int w = p ? f->width >> d->log2_chroma_w : f->width;
        const int h = p ? f->height >> d->log2_chroma_h : f->height;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                f->data[p][y * f->linesize[p] + x] = std::uint8_t(value[p]);
    }
}

// One part of a clip: `frames` frames of one size and pixel format in one colour (or moving).
struct Part {
    int width, height;
    AVPixelFormat format;
    int frames;
    const Yuv* colour; // null: the moving picture
};

// Each part has an encoder of its own; with more than one part the parameter sets travel in the
// stream, as a stream that changes midway carries them.
void writeClip(const std::string& path, std::initializer_list<Part> parts) {
    ClipFile out(path.c_str(), "mp4");
    const bool changes = parts.size() > 1;
    int pts = 0;
    for (const Part& part : parts) {
        AVCodecContext* codec =
            openEncoder("libx264", part.width, part.height, part.format, kFps, out.format(), changes);
        if (pts == 0) out.begin(codec);
        AVFrame* frame = makeFrame(part.format, part.width, part.height);
        for (int i = 0; i < part.frames; ++i, ++pts) {
            av_frame_make_writable(frame);
            if (part.colour)
                fill(frame, *part.colour);
            else
                drawMoving(frame, i);
            frame->pts = pts;
            out.write(codec, frame);
        }
        out.write(codec, nullptr);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
    out.finish();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) fail("usage: make_test_clips OUT_DIR");
    av_log_set_level(AV_LOG_ERROR);
    const std::string dir = argv[1];
    writeClip(dir + "/h264.mp4", {{160, 90, AV_PIX_FMT_YUV420P, 24, nullptr}});
    writeClip(dir + "/format_change.mp4",
              {{160, 90, AV_PIX_FMT_YUV444P, 12, &kGreen}, {160, 90, AV_PIX_FMT_YUV420P, 12, &kRed}});
    writeClip(dir + "/size_change.mp4",
              {{160, 90, AV_PIX_FMT_YUV420P, 12, &kGreen}, {96, 54, AV_PIX_FMT_YUV420P, 12, &kRed}});
    return 0;
}
