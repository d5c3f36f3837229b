#pragma once
// What the build's clip tools share: an output file with one video stream, fed by one encoder or
// several in turn (a clip whose format changes midway is written by two encoders).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace qt::clips {

// Prints "<tool>: <what>" and exits with status 1: the build stops on a clip it cannot make.
[[noreturn]] void fail(const char* what);

// An encoder of `codec` for `width` x `height` frames of `format` at `fps`, opened for `file`.
// `annexB`: the parameter sets travel inside the stream instead of the file's header, so that a
// later encoder's differing ones reach the decoder.
AVCodecContext* openEncoder(const char* codec, int width, int height, AVPixelFormat format, int fps,
                            const AVFormatContext* file, bool annexB = false);

class ClipFile {
  public:
    ClipFile(const char* path, const char* container);
    ~ClipFile();
    ClipFile(const ClipFile&) = delete;
    ClipFile& operator=(const ClipFile&) = delete;

    AVFormatContext* format() const { return out_; }
    // Takes the stream's parameters from the first encoder and writes the header.
    void begin(const AVCodecContext* encoder);
    // Encodes `frame` (null: the encoder's remaining frames) and writes its packets.
    void write(AVCodecContext* encoder, const AVFrame* frame);
    void finish();

  private:
    AVFormatContext* out_ = nullptr;
    AVStream* stream_ = nullptr;
    AVPacket* packet_ = nullptr;
};

// A frame buffer of `format`, `width` x `height`.
AVFrame* makeFrame(AVPixelFormat format, int width, int height);

} // namespace qt::clips
