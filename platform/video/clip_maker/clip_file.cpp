/*
 * Encodes frames with FFmpeg and muxes the packets into a single video stream. A caller constructs
 * a ClipFile, opens an encoder for its format(), calls begin() once, then write() for each frame
 * and once with null to drain each encoder, and last finish(). Errors are reported through fail(),
 * which ends the program.
 */
#include "platform/video/clip_maker/clip_file.h"

#include <cstdio>
#include <cstdlib>

extern "C" {
#include <libavutil/opt.h>
}

namespace qt::clips {

void fail(const char* what) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    std::exit(1);
}

AVCodecContext* openEncoder(const char* codec, int width, int height, AVPixelFormat format, int fps,
                            const AVFormatContext* file, bool annexB) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(codec);
    if (!encoder) fail("no such encoder");
    AVCodecContext* c = avcodec_alloc_context3(encoder);
    c->width = width;
    c->height = height;
    c->pix_fmt = format;
    // Timestamps count frames: at 24 fps a pts of 48 is 2 seconds.
    c->time_base = {1, fps};
    c->framerate = {fps, 1};
    c->gop_size = fps;
    c->max_b_frames = 0; // decode order is display order: encoders can follow one another
    c->bit_rate = 300000;
    if (!annexB && (file->oformat->flags & AVFMT_GLOBALHEADER)) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // An encoder without a "preset" option keeps its defaults.
    if (encoder->priv_class && av_opt_find(c->priv_data, "preset", nullptr, 0, 0))
        av_opt_set(c->priv_data, "preset", "ultrafast", 0);
    if (avcodec_open2(c, encoder, nullptr) < 0) fail("cannot open the encoder");
    return c;
}

ClipFile::ClipFile(const char* path, const char* container) {
    if (avformat_alloc_output_context2(&out_, nullptr, container, path) < 0) fail("no such muxer");
    stream_ = avformat_new_stream(out_, nullptr);
    packet_ = av_packet_alloc();
    if (avio_open(&out_->pb, path, AVIO_FLAG_WRITE) < 0) fail("cannot create the output file");
}

ClipFile::~ClipFile() {
    av_packet_free(&packet_);
    avio_closep(&out_->pb);
    avformat_free_context(out_);
}

void ClipFile::begin(const AVCodecContext* encoder) {
    avcodec_parameters_from_context(stream_->codecpar, encoder);
    // A request only: writing the header may settle on another time base, hence the rescaling in
    // write().
    stream_->time_base = encoder->time_base;
    if (avformat_write_header(out_, nullptr) < 0) fail("cannot write the header");
}

void ClipFile::write(AVCodecContext* encoder, const AVFrame* frame) {
    if (avcodec_send_frame(encoder, frame) < 0) fail("the encoder refused a frame");
    // A frame may yield no packet or several; the loop ends when the encoder wants more input or
    // is drained.
    while (avcodec_receive_packet(encoder, packet_) == 0) {
        // From 1/24 to a stream base of 1/12288, pts 1 becomes 512.
        av_packet_rescale_ts(packet_, encoder->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        if (av_interleaved_write_frame(out_, packet_) < 0) fail("cannot write a packet");
    }
}

void ClipFile::finish() {
    if (av_write_trailer(out_) < 0) fail("cannot write the trailer");
}

AVFrame* makeFrame(AVPixelFormat format, int width, int height) {
    AVFrame* f = av_frame_alloc();
    f->format = format;
    f->width = width;
    f->height = height;
    // Needs format and size set first, as they decide the planes.
    if (av_frame_get_buffer(f, 0) < 0) fail("no frame buffer");
    return f;
}

} // namespace qt::clips
