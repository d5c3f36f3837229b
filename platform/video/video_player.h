#pragma once
// The video player component: plays a clip or a video named by address into a texture that a raw
// image shows. Preparing opens the source (fetching an address into the video cache first);
// `isPrepared()` turns true some frames later, once the first frame is in the texture, and stays
// false for a source that cannot be played. FFmpeg decodes in a process of its own where the program
// hosts one (`decoder_process.h`). Playback runs on real time and loops when asked.
// Audio is never decoded: promo videos play muted.
//
//   player->isLooping = true;
//   player->source = VideoPlayer::Source::Url;
//   player->url = "https://.../promo.mp4";
//   player->Prepare();
//   ... once player->isPrepared(): rawImage->texture = player->texture(); player->Play();

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/texture.h"
#include "platform/video/frame_decoder.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_download.h"

#include <memory>
#include <string>

namespace qt {

class VideoPlayer : public Component, public LiveList<VideoPlayer> {
    QT_COMPONENT(VideoPlayer)
  public:
    enum class Source { VideoClip, Url };
    enum class AspectRatio { NoScaling, FitInside };
    enum class AudioOutputMode { None, Direct };

    bool playOnAwake = true; // plays as soon as prepared
    bool isLooping = false;
    AspectRatio aspectRatio = AspectRatio::FitInside;
    AudioOutputMode audioOutputMode = AudioOutputMode::Direct;
    Source source = Source::VideoClip;
    std::string url;
    VideoClip clip;
    int renderWidth = 640, renderHeight = 360; // the texture's size in pixels

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    void SetDirectAudioMute(int track, bool mute);
    bool directAudioMuted(int track) const { return track == 0 && mutedTrack0_; }
    void Prepare();
    bool isPrepared() const { return state_ == State::Prepared; }
    void Play();
    bool isPlaying() const { return playing_; }
    std::shared_ptr<const Texture> texture() const { return texture_; }
    double time() const { return clock_; } // seconds into the video

    // The video system's step (frame step 6), on real time.
    void advance(float realSeconds);

  private:
    enum class State { Idle, Fetching, Opening, Prepared, Failed };
    void open(const std::string& path);
    void showFrame();
    bool decodingBroke();
    void fail(const std::string& why);
    void dropBadClip(const std::string& path, const std::string& why);

    State state_ = State::Idle;
    bool playing_ = false;
    bool mutedTrack0_ = false;
    double clock_ = 0;
    VideoDownload download_;
    std::unique_ptr<FrameDecoder> decoder_;
    std::shared_ptr<Texture> texture_;
};

} // namespace qt
