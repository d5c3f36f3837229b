#include "platform/core/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/net/web_client.h"
#include "platform/video/decoder_process.h"
#include "platform/video/video_decoder.h"
#include "platform/video/video_player.h"
#include "platform/video/video_system.h"
#include "support/https_server.h"
#include "support/mapped_libraries.h"
#include "support/test_ca.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qt::testing {
namespace {

namespace fs = std::filesystem;

const std::string kClip = builtInClip("promo_default.mp4").path;
const std::string kClips = QT_BINARY_DIR "/test_clips/";

std::string readFile(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(readSmallFile(path, 8 << 20, bytes)) << path;
    return bytes;
}

// The clip with the payload of its media data box zeroed: headers intact, nothing decodable.
std::string zeroMediaData(std::string mp4) {
    for (std::size_t at = 0; at + 8 <= mp4.size();) {
        const auto byte = [&](std::size_t i) { return std::size_t(std::uint8_t(mp4[at + i])); };
        const std::size_t size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        if (size < 8) break;
        if (mp4.compare(at + 4, 4, "mdat") == 0)
            std::fill(mp4.begin() + long(at + 8), mp4.begin() + long(std::min(at + size, mp4.size())), '\0');
        at += size;
    }
    return mp4;
}

std::string writeTemp(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::string error;
    EXPECT_TRUE(writeFileAtomically((dir / name).string(), bytes, error)) << error;
    return (dir / name).string();
}

std::string readClip() {
    return readFile(kClip);
}

bool ffmpegMapped() {
    return libraryMapped("libavcodec.so");
}

// The processes whose parent is `parent`, zombies included (a child that is never reaped stays one).
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto comm = line.rfind(')'); // "pid (name) state ppid ...", the name may hold spaces
        if (comm == std::string::npos) continue;
        std::istringstream rest(line.substr(comm + 1));
        char state = 0;
        long ppid = 0;
        if (rest >> state >> ppid && ppid == parent) found.push_back(pid_t(std::stol(name)));
    }
    return found;
}

// Whether `pid` still runs (a zombie has ended).
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return false;
    return line.substr(line.rfind(')') + 2, 1) != "Z";
}

// The in-process decoder costs start-up nothing: FFmpeg's libraries are mapped when it opens its
// first clip. (Each test runs in a process of its own under ctest; run alone, this one comes first.)
TEST(VideoDecoder, FFmpegIsLoadedWhenTheFirstClipIsOpened) {
    EXPECT_FALSE(ffmpegMapped());
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.open(kClip, 64, 36, error)) << error;
    EXPECT_TRUE(ffmpegMapped());
}

TEST(VideoDecoder, DecodesTheBuiltInClipFrameByFrameAndRewinds) {
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.open(kClip, 640, 360, error)) << error;
    EXPECT_EQ(d.sourceWidth(), 640);
    EXPECT_EQ(d.sourceHeight(), 360);
    EXPECT_NEAR(d.duration(), 4.0, 0.2);
    ASSERT_TRUE(d.next());
    // This is a copy, so the first picture can still be compared after later frames have been
    // decoded.
    const auto first = d.frame();
    double last = d.framePts();
    // Starts at 1 because the first frame was taken above. 96 frames in about 4 seconds make 24 a
    // second.
    int frames = 1;
    while (d.next()) {
        EXPECT_GT(d.framePts(), last);
        last = d.framePts();
        ++frames;
    }
    EXPECT_EQ(frames, 96);
    EXPECT_NE(d.frame(), first); // the picture moves
    // The decoder has reached the end here; after a rewind the next frame must again be the first
    // one, byte for byte.
    ASSERT_TRUE(d.rewind());
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.frame(), first);
}

TEST(VideoDecoder, FitsThePictureInsideWithItsProportions) {
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.open(kClip, 640, 480, error)) << error;
    ASSERT_TRUE(d.next());
    const auto& f = d.frame();
    ASSERT_EQ(f.size(), 640u * 480 * 4);
    // Points at the first of a pixel's four bytes. Rows follow each other without padding: (320,
    // 10) starts at byte (10 * 640 + 320) * 4 = 26880.
    const auto at = [&](int x, int y) { return &f[(std::size_t(y) * 640 + std::size_t(x)) * 4]; };
    // 60 rows of black above and below a 640 x 360 picture.
    EXPECT_EQ(at(320, 10)[0] + at(320, 10)[1] + at(320, 10)[2], 0);
    EXPECT_EQ(at(320, 470)[0] + at(320, 470)[1] + at(320, 470)[2], 0);
    EXPECT_GT(at(320, 100)[0] + at(320, 100)[1] + at(320, 100)[2], 100); // the sky
    // The bars are opaque too: their fourth byte is 255.
    EXPECT_EQ(at(320, 10)[3], 255);
}

TEST(VideoDecoder, OpensOnlyLocalFilesOfTheExpectedContainers) {
    const fs::path dir = fs::temp_directory_path() / ("qt-video-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    const auto file = [&](const char* name, const std::string& text) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(writeFileAtomically(path, text, error));
        return path;
    };
    const std::string clipCopy = file("copy.mp4", readClip());
    for (const std::string& source :
         {std::string("https://127.0.0.1:1/promo.mp4"), "file://" + clipCopy,
          std::string("/nonexistent/clip.mp4"),
          file("list.m3u8",
               "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\nfile://" + clipCopy + "\n#EXT-X-ENDLIST\n"),
          file("concat.txt", "ffconcat version 1.0\nfile '" + clipCopy + "'\n"), file("text.mp4", "hello"),
          file("half.mp4", readClip().substr(0, 2000)), (dir).string()}) {
        VideoDecoder d;
        // A source may be turned down by open() or at the latest by the first next(); either one
        // counts as refused.
        EXPECT_FALSE(d.open(source, 64, 36, error) && d.next()) << source;
    }
    VideoDecoder d;
    // The plain path of the same copy opens, so the refusals above do not come from a damaged
    // copy.
    EXPECT_TRUE(d.open(clipCopy, 64, 36, error)) << error;
    fs::remove_all(dir);
}

TEST(VideoDecoder, AClipWithZeroedMediaDataIsRefusedNotACrash) {
    const fs::path dir = fs::temp_directory_path() / ("qt-video-zeroed-" + std::to_string(::getpid()));
    for (const std::string& clip : {kClips + "h264.mp4", kClip}) {
        const std::string damaged = writeTemp(dir, "zeroed.mp4", zeroMediaData(readFile(clip)));
        VideoDecoder d;
        std::string error;
        EXPECT_FALSE(d.open(damaged, 64, 36, error) && d.next()) << clip;
    }
    fs::remove_all(dir);
}

// Twelve green frames, then twelve red ones of another pixel format or size: every frame is
// converted whole by a scaler made for it (a scaler kept from the first half reads past the smaller
// frames of the second; the ASan build catches that read).
TEST(VideoDecoder, AFormatOrSizeChangeMidwayRebuildsTheScaler) {
    for (const char* clip : {"format_change.mp4", "size_change.mp4"}) {
        SCOPED_TRACE(clip);
        VideoDecoder d;
        std::string error;
        ASSERT_TRUE(d.open(kClips + clip, 64, 36, error)) << error;
        int frames = 0, wrong = 0;
        while (d.next()) {
            const bool red = frames++ >= 12;
            const auto& f = d.frame();
            for (std::size_t i = 0; i < f.size(); i += 4) {
                const int r = f[i], g = f[i + 1], b = f[i + 2];
                const bool looksRed = r > 200 && g < 60 && b<60, looksGreen = g> 200 && r < 60 && b < 60;
                wrong += red ? !looksRed : !looksGreen;
            }
        }
        EXPECT_EQ(frames, 24);
        EXPECT_TRUE(d.damage().empty()) << d.damage();
        EXPECT_EQ(wrong, 0) << "pixels of the wrong colour";
    }
}

// Players in an engine with its video system and web client, against a loopback server.
class VideoPlayerTest : public ::testing::Test {
  protected:
    std::vector<std::string> lines;
    fs::path data = fs::temp_directory_path() / ("qt-videoplayer-" + std::to_string(::getpid()));
    Engine engine;
    HttpsServer server{testCertificates().serverCert, testCertificates().serverKey};
    VideoPlayer* player = nullptr;

    VideoPlayerTest() {
        fs::remove_all(data);
        fs::create_directories(data);
        engine.setDataDir(data.string());
        engine.log.setSink([this](bool, const std::string& l) { lines.push_back(l); });
        engine.settings.set("contentCaFile", testCertificates().authority);
        engine.addSystem<net::WebClient>();
        engine.addSystem<VideoSystem>();
        player = engine.createObject("Player")->add<VideoPlayer>();
        player->playOnAwake = false;
        player->renderWidth = 64;
        player->renderHeight = 36;
    }
    ~VideoPlayerTest() override {
        engine.shutdown();
        fs::remove_all(data);
    }
    // Real frames of 1/60 s until prepared or `seconds` of wall time passed.
    bool prepared(double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!player->isPrepared() && std::chrono::steady_clock::now() < until) {
            engine.runFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return player->isPrepared();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(1.0 / 60.0);
    }
    bool logged(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](auto& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(VideoPlayerTest, AClipIsPreparedAFrameLaterAndPlaysOnItsOwnClockLooping) {
    player->clip = builtInClip("promo_default.mp4");
    player->isLooping = true;
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    ASSERT_TRUE(prepared());
    const auto texture = player->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(texture->rgba.size(), 64u * 36 * 4);
    const auto version = texture->version;
    frames(30); // not playing yet: the first frame stays
    EXPECT_EQ(texture->version, version);
    player->Play();
    engine.time.setTimeScale(0); // videos run on real time
    // 300 frames of 1/60 s make 5 seconds, one more than the clip lasts, so the time stays below
    // 4.1 only if it starts over.
    frames(60 * 5);
    EXPECT_TRUE(player->isPlaying()); // looped past the clip's 4 s
    // 5 seconds at 24 pictures a second give about 120 new versions; asking for more than 100
    // leaves some room.
    EXPECT_GT(texture->version, version + 100);
    EXPECT_LT(player->time(), 4.1);
}

TEST_F(VideoPlayerTest, AnAddressIsFetchedIntoTheCacheAndPlaysFromThereOffline) {
    server.route("/promo.mp4", {.body = readClip()});
    player->source = VideoPlayer::Source::Url;
    player->url = server.base() + "/promo.mp4";
    player->Prepare();
    ASSERT_TRUE(prepared());
    EXPECT_EQ(server.hits("/promo.mp4"), 1);
    EXPECT_TRUE(fs::exists(videoCachePath(data.string() + "/Resources/videos", player->url)));
    // The same address again: from the cache, without a request.
    server.route("/promo.mp4", {.status = 500});
    // The route now answers with status 500, so a new request would raise the hit count and bring
    // no clip.
    player->Prepare();
    ASSERT_TRUE(prepared());
    EXPECT_EQ(server.hits("/promo.mp4"), 1);
}

TEST_F(VideoPlayerTest, SourcesThatCannotPlayNeverBecomePrepared) {
    server.route("/list.m3u8", {.body = "#EXTM3U\n#EXTINF:4,\nhttps://127.0.0.1:1/a.ts\n#EXT-X-ENDLIST\n"});
    server.route("/gone.mp4", {.status = 404});
    server.route("/cut.mp4", {.body = readClip(), .fault = Fault::Truncate});
    // Each address fails in its own way: a playlist instead of a video, a missing file, a body cut
    // short, a local file, plain HTTP to the HTTPS port and a scheme other than HTTPS.
    for (const std::string& url :
         {server.base() + "/list.m3u8", server.base() + "/gone.mp4", server.base() + "/cut.mp4",
          "file://" + kClip, "http://127.0.0.1:" + std::to_string(server.port()) + "/a.mp4",
          std::string("rtmp://127.0.0.1/live")}) {
        player->source = VideoPlayer::Source::Url;
        player->url = url;
        player->Prepare();
        // Success here means waiting the full 0.7 s for each of the six addresses, about 4 seconds
        // in all.
        EXPECT_FALSE(prepared(0.7)) << url;
    }
    // Nothing partial or refused stays in the cache.
    std::error_code ec;
    const fs::path cache = data / "Resources/videos";
    // With the error code passed in, a cache folder that was never created gives an empty loop
    // instead of an exception.
    for (const auto& entry : fs::directory_iterator(cache, ec))
        ADD_FAILURE() << "left in the cache: " << entry.path();
}

// A cached video that cannot be played is a bad download: dropped from the cache with a log line,
// so the next start does not meet it again, and the player never becomes prepared.
TEST_F(VideoPlayerTest, ACachedVideoThatFailsIsDroppedFromTheCache) {
    server.route("/promo.mp4", {.status = 404});
    player->source = VideoPlayer::Source::Url;
    player->url = server.base() + "/promo.mp4";
    const std::string cached = videoCachePath(data.string() + "/Resources/videos", player->url);
    writeTemp(fs::path(cached).parent_path(), fs::path(cached).filename(),
              zeroMediaData(readFile(kClips + "h264.mp4")));
    player->Prepare();
    EXPECT_FALSE(prepared(0.7));
    EXPECT_FALSE(fs::exists(cached));
    EXPECT_EQ(server.hits("/promo.mp4"), 0); // played from the cache: nothing fetched
    EXPECT_TRUE(logged("video: " + cached + ": ")) << "the clip's fault, with its file";
    EXPECT_TRUE(logged("; dropped " + cached + " from the video cache"));
}

// The game's process maps none of FFmpeg: the player decodes in a process of its own, and is still
// prepared on the frame after the preparation's, with the clip's first frame in its texture.
TEST_F(VideoPlayerTest, AClipPreparesAndPlaysWithoutFFmpegInTheGamesProcess) {
    player->clip = builtInClip("promo_default.mp4");
    player->Prepare();
    frames(1);
    ASSERT_TRUE(player->isPrepared());
    EXPECT_FALSE(ffmpegMapped());
    EXPECT_EQ(childrenOf(::getpid()).size(), 1u) << "one decoder process";
    const auto texture = player->texture();
    ASSERT_TRUE(texture);
    VideoDecoder reference; // maps FFmpeg here: after the check above
    std::string error;
    ASSERT_TRUE(reference.open(kClip, 64, 36, error) && reference.next()) << error;
    EXPECT_EQ(texture->rgba, reference.frame());
    const auto version = texture->version;
    player->Play();
    frames(60);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GT(texture->version, version + 20) << "a second of new frames";
}

// A decoder process that dies mid-play leaves the player unprepared with a log line (no crash, no
// hang) and is reaped. Ended from outside, it says nothing about the clip, which stays cached; a
// crash is the clip's doing, and the clip is dropped. A new preparation starts a new decoder.
TEST_F(VideoPlayerTest, ADecoderProcessThatDiesMidPlayIsLoggedAndReaped) {
    // The crash is an abort (as of a failed assertion in FFmpeg): the sanitizers' builds turn a
    // segmentation fault into an exit of their own. It is sent, not a fault to keep a core of.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    server.route("/promo.mp4", {.body = readClip()});
    player->source = VideoPlayer::Source::Url;
    player->url = server.base() + "/promo.mp4";
    player->isLooping = true;
    const std::string cached = videoCachePath(data.string() + "/Resources/videos", player->url);
    struct Case {
        int signal;
        std::string line;
        bool kept;
    };
    for (const Case& c : {Case{SIGKILL, "video: the video decoder's process ended (Killed)", true},
                          Case{SIGABRT, "video: " + cached + ": the video decoder crashed on it", false}}) {
        SCOPED_TRACE(c.line);
        player->Prepare();
        ASSERT_TRUE(prepared());
        player->Play();
        frames(10);
        const auto decoders = childrenOf(::getpid());
        ASSERT_EQ(decoders.size(), 1u);
        ::kill(decoders[0], c.signal);
        frames(5);
        EXPECT_FALSE(player->isPrepared());
        EXPECT_FALSE(player->isPlaying());
        EXPECT_TRUE(logged(c.line));
        EXPECT_EQ(fs::exists(cached), c.kept);
        EXPECT_TRUE(childrenOf(::getpid()).empty()) << "reaped";
    }
    player->Prepare();
    EXPECT_TRUE(prepared());
    EXPECT_EQ(server.hits("/promo.mp4"), 2) << "fetched again once dropped";
}

// Where the decoder process cannot be started, or ends before it serves, the player decodes in the
// game, and says so.
TEST_F(VideoPlayerTest, WithoutItsDecoderProcessThePlayerDecodesInTheGame) {
    for (const auto& [program, why] :
         {std::pair{"/nonexistent/quarrytrail",
                    "cannot start /nonexistent/quarrytrail: No such file or directory"},
          std::pair{"/bin/false", "/bin/false ended before it was ready (exit code 1)"}}) {
        SCOPED_TRACE(program);
        setVideoDecoderProgram(program);
        player->clip = builtInClip("promo_default.mp4");
        player->Prepare();
        frames(1);
        setVideoDecoderProgram(fs::read_symlink("/proc/self/exe").string());
        EXPECT_TRUE(player->isPrepared());
        EXPECT_TRUE(logged("video: cannot start the decoder process (" + std::string(why) +
                           "); decoding in the game"));
        EXPECT_TRUE(childrenOf(::getpid()).empty());
        EXPECT_TRUE(ffmpegMapped());
    }
}

// A game that is killed leaves no decoder behind: its decoder ends with it.
TEST(DecoderProcess, EndsWhenTheGameIsKilled) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) { // the game: a decoder with a clip open, then killed while it waits
        std::string error;
        const auto decoder = DecoderProcess::start(error);
        const char opened = decoder && decoder->open(kClip, 64, 36, error) && decoder->next() ? 'y' : 'n';
        if (::write(ready[1], &opened, 1) == 1) ::pause();
        ::_exit(1);
    }
    char opened = 0;
    ASSERT_EQ(::read(ready[0], &opened, 1), 1);
    EXPECT_EQ(opened, 'y');
    const auto decoders = childrenOf(game);
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    ASSERT_EQ(decoders.size(), 1u);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (running(decoders[0]) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(running(decoders[0])) << "an orphan decoder";
    ::close(ready[0]);
    ::close(ready[1]);
}

// The 4 s clip plays through, showing new frames, then stops on its last frame.
TEST_F(VideoPlayerTest, WithoutALoopPlaybackStopsAtTheEnd) {
    player->clip = builtInClip("promo_default.mp4");
    player->Prepare();
    ASSERT_TRUE(prepared());
    const auto texture = player->texture();
    ASSERT_TRUE(texture);
    const auto first = texture->version;
    player->Play();
    frames(60);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 1.0, 0.05);
    EXPECT_GT(texture->version, first + 20) << "a second of new frames";
    frames(60 * 4);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_GT(player->time(), 3.9) << "stopped at the end, not before";
    const auto last = texture->version;
    frames(30);
    EXPECT_EQ(texture->version, last) << "the last frame stays";
}

} // namespace
} // namespace qt::testing
