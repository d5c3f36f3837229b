#pragma once
// What the video player decodes through: FFmpeg in this process (`VideoDecoder`), or FFmpeg in a
// process of its own (`DecoderProcess`), so that the game holds none of it.

#include <cstdint>
#include <string>
#include <vector>

namespace qt {

class FrameDecoder {
  public:
    virtual ~FrameDecoder() = default;

    // Frames are scaled to fit inside `width` x `height` keeping their proportions, centred on black.
    // False, with `error`, for a source that cannot be played.
    virtual bool open(const std::string& path, int width, int height, std::string& error) = 0;
    // Decodes the next frame into `frame()`; false at the end of the track, on damage or failure.
    virtual bool next() = 0;
    // Back to the first frame (for looping).
    virtual bool rewind() = 0;

    // Why `next()` stopped when the clip is to blame (a frame of unknown format, the decoder failing
    // or crashing on it); empty at the end of the track.
    const std::string& damage() const { return damage_; }
    // Why decoding stopped when the clip is not to blame (FFmpeg missing, the decoder's process
    // gone or silent); empty otherwise.
    const std::string& failure() const { return failure_; }
    const std::vector<std::uint8_t>& frame() const { return rgba_; } // width x height x 4, top row first
    double framePts() const { return pts_; }                         // seconds from the track's start

  protected:
    std::vector<std::uint8_t> rgba_;
    double pts_ = 0;
    std::string damage_, failure_;
};

} // namespace qt
