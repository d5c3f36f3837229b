#pragma once
// Decodes the video track of a local file into RGBA frames. Only regular local files in the
// expected containers are opened (MP4/QuickTime, Matroska/WebM): no network protocols, no
// playlists, no references to other files; the picture size is bounded before any frame is decoded,
// and whatever FFmpeg leaves unknown (pixel format, size, time base) refuses the file or the frame.
//
//   VideoDecoder d;
//   if (d.open(path, 640, 360, error)) while (d.next()) draw(d.frame(), d.framePts());

#include "platform/video/frame_decoder.h"

#include <memory>

namespace qt {

class VideoDecoder : public FrameDecoder {
  public:
    static constexpr int kMaxSide = 1920;

    VideoDecoder();
    ~VideoDecoder() override;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The first open loads FFmpeg; without it, open fails with `failure()` set.
    bool open(const std::string& path, int width, int height, std::string& error) override;
    bool next() override;
    bool rewind() override;
    double duration() const; // seconds, 0 when unknown
    int sourceWidth() const;
    int sourceHeight() const;

  private:
    void clearToBlack();
    bool fitScaler();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether FFmpeg would open `path` as a local file: a path (not an address with a scheme) to a
// regular file.
bool isLocalVideoFile(const std::string& path);

} // namespace qt
