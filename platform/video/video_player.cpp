#include "platform/video/video_player.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/opening_marker.h"
#include "platform/video/decoder_process.h"
#include "platform/video/video_decoder.h"

#include <filesystem>
#include <optional>

namespace qt {

namespace {

constexpr int kMaxDecodesPerStep = 4; // a late frame catches up without stalling the game

// FFmpeg in a process of its own where this program hosts one; in the game's own when it does not
// (tests, tools), or when the process cannot be started.
std::unique_ptr<FrameDecoder> makeDecoder(Log& log) {
    std::string error;
    if (auto process = DecoderProcess::start(error)) return process;
    if (!error.empty())
        log.error("video: cannot start the decoder process (" + error + "); decoding in the game");
    return std::make_unique<VideoDecoder>();
}

} // namespace

// A copy starts idle with the same settings: preparing is per player.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), LiveList<VideoPlayer>(other), playOnAwake(other.playOnAwake),
      isLooping(other.isLooping), aspectRatio(other.aspectRatio), audioOutputMode(other.audioOutputMode),
      source(other.source), url(other.url), clip(other.clip), renderWidth(other.renderWidth),
      renderHeight(other.renderHeight), mutedTrack0_(other.mutedTrack0_) {}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (track == 0) mutedTrack0_ = mute;
}

void VideoPlayer::Prepare() {
    Engine& e = Engine::current();
    decoder_.reset();
    // A Play() made before this call is lost; one made while fetching or opening is kept and takes
    // effect once prepared.
    playing_ = false;
    clock_ = 0;
    if (source == Source::Url) {
        state_ = State::Fetching;
        download_.start(url, e.dataDir().empty() ? "" : e.dataDir() + "/Resources/videos", e.log);
        // start() can fail at once, for example without a data folder. It has logged the reason
        // itself, so fail() is not used.
        if (download_.failed()) state_ = State::Failed;
    } else if (clip.path.empty()) {
        fail("no clip to prepare");
    } else {
        state_ = State::Opening;
    }
}

void VideoPlayer::Play() {
    playing_ = true;
}

void VideoPlayer::fail(const std::string& why) {
    state_ = State::Failed;
    Engine::current().log.error("video: " + why);
}

// A fetched file that does not play is a bad download: dropped from the cache rather than tried
// again, and the player is left unprepared, as while no video is ready.
void VideoPlayer::dropBadClip(const std::string& path, const std::string& why) {
    decoder_.reset();
    playing_ = false;
    std::error_code ec;
    if (source == Source::Url && std::filesystem::remove(path, ec))
        fail(why + "; dropped " + path + " from the video cache");
    else
        fail(why);
}

// The decoder stopped for a fault: of the clip (dropped), or its own (the clip stays in the cache).
bool VideoPlayer::decodingBroke() {
    if (!decoder_->failure().empty()) {
        const std::string why = decoder_->failure();
        decoder_.reset();
        playing_ = false;
        fail(why);
        return true;
    }
    if (decoder_->damage().empty()) return false;
    const std::string path = source == Source::Url ? download_.localPath() : clip.path;
    dropBadClip(path, path + ": " + decoder_->damage());
    return true;
}

void VideoPlayer::open(const std::string& path) {
    std::string error;
    decoder_ = makeDecoder(Engine::current().log);
    std::optional<OpeningMarker> marker; // a fetched file that crashes the open is set aside next start
    if (source == Source::Url) marker.emplace(path);
    if (!decoder_->open(path, renderWidth, renderHeight, error) || !decoder_->next()) {
        if (!decodingBroke()) dropBadClip(path, error.empty() ? path + " has no frame to show" : error);
        return;
    }
    if (!texture_ || texture_->width != renderWidth || texture_->height != renderHeight) {
        texture_ = std::make_shared<Texture>();
        texture_->name = "video";
        texture_->width = renderWidth;
        texture_->height = renderHeight;
        texture_->mipmaps = false;
    }
    showFrame();
    state_ = State::Prepared;
    if (playOnAwake) playing_ = true;
}

void VideoPlayer::showFrame() {
    texture_->rgba = decoder_->frame();
    ++texture_->version;
}

void VideoPlayer::advance(float realSeconds) {
    if (state_ == State::Fetching) {
        download_.poll(Engine::current().log);
        if (download_.failed())
            state_ = State::Failed;
        else if (!download_.localPath().empty())
            state_ = State::Opening;
        return;
    }
    if (state_ == State::Opening) {
        open(source == Source::Url ? download_.localPath() : clip.path);
        return;
    }
    if (state_ != State::Prepared || !playing_) return;
    clock_ += realSeconds;
    bool shown = false;
    for (int i = 0; i < kMaxDecodesPerStep && decoder_->framePts() < clock_; ++i) {
        if (!decoder_->next()) {
            if (decodingBroke()) return;
            if (!isLooping || !decoder_->rewind() || !decoder_->next()) {
                if (decodingBroke()) return;
                playing_ = false;
                break;
            }
            clock_ = decoder_->framePts();
        }
        shown = true;
    }
    if (shown) showFrame();
}

} // namespace qt
