/*
 * Opens a local file with FFmpeg and turns its video packets into RGBA pictures of a fixed output
 * size. `open` checks the source and builds an `Impl`, kept only on success; `next` then pulls a
 * frame from the codec, has `fitScaler` work out its place, and scales it into `rgba_`. The black
 * bars are painted by `clearToBlack` and left alone by the scaling. `rewind` returns the same
 * demuxer and codec to the start, and clears the damage that otherwise stops `next`.
 */
#include "platform/video/video_decoder.h"

#include "platform/video/ffmpeg_library.h"

#include <algorithm>
#include <filesystem>

namespace qt {

namespace {

// Demuxer names as FFmpeg spells them; the whitelist goes by the detected format, not the file's
// extension.
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";

std::string avError(const ffmpeg::Library& ff, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff.av_strerror(code, text, sizeof text);
    return text;
}

bool knownPixelFormat(const ffmpeg::Library& ff, int format) {
    return format != AV_PIX_FMT_NONE && ff.av_pix_fmt_desc_get(AVPixelFormat(format)) != nullptr;
}

bool sizeWithinLimits(int width, int height) {
    return width > 0 && height > 0 && width <= VideoDecoder::kMaxSide && height <= VideoDecoder::kMaxSide;
}

} // namespace

// Owns the FFmpeg objects of one open clip. The free functions accept null, so a half-built one
// can be dropped at any early return of `open`.
struct VideoDecoder::Impl {
    const ffmpeg::Library& ff;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    int stream = -1;
    int width = 0, height = 0; // the output
    // What the scaler was built for: a stream may change its pixel format or size midway.
    int sourceFormat = AV_PIX_FMT_NONE, sourceW = 0, sourceH = 0;
    int fitX = 0, fitY = 0, fitW = 0, fitH = 0; // where the picture goes inside the output
    bool draining = false;

    explicit Impl(const ffmpeg::Library& library) : ff(library) {}
    ~Impl() {
        ff.sws_freeContext(scaler);
        ff.av_frame_free(&decoded);
        ff.av_packet_free(&packet);
        ff.avcodec_free_context(&codec);
        ff.avformat_close_input(&format);
    }
};

bool isLocalVideoFile(const std::string& path) {
    if (path.empty() || path.find("://") != std::string::npos || path.rfind("file:", 0) == 0) return false;
    std::error_code ec;
    // The error code overload returns false for a missing or unreadable path instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

// Defined here because `unique_ptr` needs the complete `Impl` to destroy it.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path, int width, int height, std::string& error) {
    impl_.reset();
    damage_.clear();
    failure_.clear();
    pts_ = 0;
    // `fitScaler` never makes a picture smaller than 2 x 2, so a smaller output could not hold it.
    if (width < 2 || height < 2) {
        error = "no room for a picture in " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    if (!isLocalVideoFile(path)) {
        error = "not a local file: " + path;
        return false;
    }
    const ffmpeg::Library* library = ffmpeg::load(error); // the first clip loads FFmpeg
    if (!library) {
        // Only this error sets `failure_`: the clip is not to blame, and the player then keeps its
        // cached file.
        failure_ = error;
        return false;
    }
    const ffmpeg::Library& ff = *library;
    auto d = std::make_unique<Impl>(ff);
    AVDictionary* options = nullptr;
    ff.av_dict_set(&options, "protocol_whitelist", "file", 0);
    ff.av_dict_set(&options, "format_whitelist", kContainers, 0);
    const int opened = ff.avformat_open_input(&d->format, path.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not
    // the open succeeded.
    ff.av_dict_free(&options);
    if (opened < 0) {
        error = "cannot open " + path + " as a video (" + avError(ff, opened) + ")";
        return false;
    }
    if (ff.avformat_find_stream_info(d->format, nullptr) < 0) {
        error = path + " holds no readable streams";
        return false;
    }
    const AVCodec* decoder = nullptr;
    d->stream = ff.av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d->stream < 0 || !decoder) {
        error = path + " has no video track we can decode";
        return false;
    }
    const AVStream* stream = d->format->streams[d->stream];
    const AVCodecParameters* params = stream->codecpar;
    // What FFmpeg could not find out stays unknown (a damaged file): never passed on.
    if (!sizeWithinLimits(params->width, params->height)) {
        error = path + ": " + std::to_string(params->width) + " x " + std::to_string(params->height) +
                " pixels is not a picture size within the limit of " + std::to_string(kMaxSide);
        return false;
    }
    if (!knownPixelFormat(ff, params->format)) {
        error = path + ": the pixel format of its video is unknown";
        return false;
    }
    // `next` turns timestamps into seconds with this fraction, which needs a denominator other
    // than zero.
    if (stream->time_base.num <= 0 || stream->time_base.den <= 0) {
        error = path + ": the time base of its video is unknown";
        return false;
    }
    d->codec = ff.avcodec_alloc_context3(decoder);
    if (!d->codec || ff.avcodec_parameters_to_context(d->codec, params) < 0 ||
        ff.avcodec_open2(d->codec, decoder, nullptr) < 0) {
        error = path + ": the decoder does not start";
        return false;
    }
    d->width = width;
    d->height = height;
    d->packet = ff.av_packet_alloc();
    d->decoded = ff.av_frame_alloc();
    if (!d->packet || !d->decoded) {
        error = path + ": out of memory";
        return false;
    }
    // Must come before `clearToBlack`, which reads the output size through `impl_`.
    impl_ = std::move(d);
    clearToBlack();
    return true;
}

void VideoDecoder::clearToBlack() {
    rgba_.assign(std::size_t(impl_->width) * std::size_t(impl_->height) * 4, 0);
    // Alpha is every fourth byte; set to 255, the bars are opaque black.
    for (std::size_t i = 3; i < rgba_.size(); i += 4)
        rgba_[i] = 255;
}

// The scaler for the decoded frame, built anew when its pixel format or size differs from the
// last frame's. Fit inside: the whole picture, proportions kept, centred.
bool VideoDecoder::fitScaler() {
    Impl& d = *impl_;
    const ffmpeg::Library& ff = d.ff;
    const AVFrame& f = *d.decoded;
    if (!knownPixelFormat(ff, f.format) || !sizeWithinLimits(f.width, f.height) || !f.data[0]) {
        damage_ = "a frame of unknown pixel format or size";
        return false;
    }
    if (d.scaler && f.format == d.sourceFormat && f.width == d.sourceW && f.height == d.sourceH) return true;
    // The smaller ratio makes both sides fit. A 1080 x 1920 frame in 640 x 360 has ratios 0.59 and
    // 0.1875, so it becomes 202 x 360 (202.5 cut to an even number), with fitX 219 and fitY 0.
    const double scale = std::min(double(d.width) / f.width, double(d.height) / f.height);
    d.fitW = std::max(2, int(f.width * scale) & ~1);
    d.fitH = std::max(2, int(f.height * scale) & ~1);
    d.fitX = (d.width - d.fitW) / 2;
    d.fitY = (d.height - d.fitH) / 2;
    d.scaler = ff.sws_getCachedContext(d.scaler, f.width, f.height, AVPixelFormat(f.format), d.fitW, d.fitH,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler) {
        damage_ = std::string("cannot convert frames of ") + ff.av_get_pix_fmt_name(AVPixelFormat(f.format));
        d.sourceFormat = AV_PIX_FMT_NONE;
        return false;
    }
    // A picture of another shape may leave parts of the old one uncovered, so the bars are
    // repainted. On the first frame `sourceW` is still 0 and the output is already black.
    if (d.sourceW && (f.width != d.sourceW || f.height != d.sourceH)) clearToBlack();
    d.sourceFormat = f.format;
    d.sourceW = f.width;
    d.sourceH = f.height;
    return true;
}

// Asks the codec for a frame first and feeds it a packet only when it wants more input, since one
// packet need not yield exactly one frame.
bool VideoDecoder::next() {
    if (!impl_ || !damage_.empty()) return false;
    Impl& d = *impl_;
    const ffmpeg::Library& ff = d.ff;
    for (;;) {
        const int got = ff.avcodec_receive_frame(d.codec, d.decoded);
        if (got == 0) break;
        if (got == AVERROR_EOF) return false;
        if (got != AVERROR(EAGAIN)) {
            damage_ = "the decoder stopped (" + avError(ff, got) + ")";
            return false;
        }
        if (d.draining) return false;
        const int read = ff.av_read_frame(d.format, d.packet);
        if (read < 0) {
            // The codec may still hold delayed frames when reading ends; the null packet makes it
            // hand them out, and the loop then stops at AVERROR_EOF.
            d.draining = true;
            ff.avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        // Packets of other tracks, such as audio, are read and dropped.
        if (d.packet->stream_index == d.stream) ff.avcodec_send_packet(d.codec, d.packet);
        ff.av_packet_unref(d.packet);
    }
    if (!fitScaler()) {
        ff.av_frame_unref(d.decoded);
        return false;
    }
    const AVStream* s = d.format->streams[d.stream];
    const std::int64_t ts = d.decoded->best_effort_timestamp;
    const std::int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
    // With a time base of 1/90000 and a start of 3000, timestamp 93000 gives 1.0 second. A frame
    // without a timestamp keeps the previous time.
    pts_ = ts == AV_NOPTS_VALUE ? pts_ : double(ts - start) * av_q2d(s->time_base);
    const int stride = d.width * 4;
    // Points at the picture's top left pixel inside the output. The stride stays that of a full
    // output row, so each row lands below the last and the bars are not touched.
    std::uint8_t* dst[4] = {rgba_.data() + std::size_t(d.fitY) * std::size_t(stride) +
                            std::size_t(d.fitX) * 4};
    const int dstStride[4] = {stride};
    ff.sws_scale(d.scaler, d.decoded->data, d.decoded->linesize, 0, d.decoded->height, dst, dstStride);
    ff.av_frame_unref(d.decoded);
    return true;
}

bool VideoDecoder::rewind() {
    if (!impl_) return false;
    Impl& d = *impl_;
    const ffmpeg::Library& ff = d.ff;
    if (ff.av_seek_frame(d.format, d.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops frames buffered from before the seek and takes the codec out of its drained state;
    // without this it would go on reporting the end of the track.
    ff.avcodec_flush_buffers(d.codec);
    d.draining = false;
    damage_.clear();
    pts_ = 0;
    return true;
}

double VideoDecoder::duration() const {
    if (!impl_ || impl_->format->duration == AV_NOPTS_VALUE) return 0;
    // The container's duration counts in AV_TIME_BASE units, a million to the second: 2500000
    // gives 2.5.
    return double(impl_->format->duration) / AV_TIME_BASE;
}

int VideoDecoder::sourceWidth() const {
    return impl_ ? impl_->codec->width : 0;
}
int VideoDecoder::sourceHeight() const {
    return impl_ ? impl_->codec->height : 0;
}

} // namespace qt
