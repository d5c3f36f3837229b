#pragma once
// Decodes the video track of a local file into RGBA frames. Only regular local files in the
// expected containers are opened (MP4/QuickTime, Matroska/WebM): no network protocols, no
// playlists, no references to other files; the picture size is bounded before any frame is decoded,
// and whatever FFmpeg leaves unknown (pixel format, size, time base) refuses the file or the frame.
//
//   VideoDecoder d;
//   if (d.open(path, 640, 360, error)) while (d.next()) draw(d.frame(), d.framePts());

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class VideoDecoder {
  public:
    static constexpr int kMaxSide = 1920;

    // Whether FFmpeg can be loaded (it is, at the first call): false, with `error`, without it.
    static bool available(std::string& error);

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Frames are scaled to fit inside `width` x `height` keeping their proportions, centred on black.
    bool open(const std::string& path, int width, int height, std::string& error);
    bool isOpen() const;
    // Decodes the next frame into `frame()`; false at the end of the track or on damage.
    bool next();
    // Why `next()` stopped when that was damage (a frame of unknown format, the decoder failing);
    // empty at the end of the track.
    const std::string& damage() const { return damage_; }
    // Back to the first frame (for looping).
    bool rewind();

    const std::vector<std::uint8_t>& frame() const { return rgba_; } // width x height x 4, top row first
    double framePts() const { return pts_; }                         // seconds from the track's start
    double duration() const;                                         // seconds, 0 when unknown
    int sourceWidth() const;
    int sourceHeight() const;

  private:
    void clearToBlack();
    bool fitScaler();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::uint8_t> rgba_;
    double pts_ = 0;
    std::string damage_;
};

// Whether FFmpeg would open `path` as a local file: a path (not an address with a scheme) to a
// regular file.
bool isLocalVideoFile(const std::string& path);

} // namespace qt
