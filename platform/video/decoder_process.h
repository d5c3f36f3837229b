#pragma once
// FFmpeg in a process of its own: a copy of this program, started for one player's decoding, which
// answers open, next and rewind over a socket and sends each frame back. The game then maps none of
// FFmpeg's libraries nor its decoder state (some 20 MB of a Hunt's peak, though most rounds never
// show their clip), and a clip that crashes FFmpeg ends the copy, not the game. Each call waits for
// its answer, as a decoder in the game would, so a clip is prepared on the same frame either way.
//
// The copy ends with its `DecoderProcess`, and by itself when the game is gone: it dies with the
// thread that started it (PR_SET_PDEATHSIG) and at the end of its socket.
//
//   main: if (const auto code = runAsVideoDecoderIfAsked(argc, argv)) return *code;
//   std::unique_ptr<DecoderProcess> d = DecoderProcess::start(error); // null: decode in the game

#include "platform/video/frame_decoder.h"

#include <memory>
#include <optional>
#include <sys/types.h>

namespace qt {

class DecoderProcess : public FrameDecoder {
  public:
    // How long an answer may take before the copy counts as hung (and is ended).
    static constexpr int kAnswerMs = 10000;

    // Null when this program hosts no decoders (`error` untouched), or when the copy cannot be
    // started (`error` says why).
    static std::unique_ptr<DecoderProcess> start(std::string& error);
    ~DecoderProcess() override;
    DecoderProcess(const DecoderProcess&) = delete;
    DecoderProcess& operator=(const DecoderProcess&) = delete;

    bool open(const std::string& path, int width, int height, std::string& error) override;
    bool next() override;
    bool rewind() override;

  private:
    DecoderProcess(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    // The answer's status, or nothing when the copy is gone (then `damage_` or `failure_` says why).
    std::optional<std::uint32_t> ask(std::uint32_t op, int width, int height, const std::string& path,
                                     std::string& text);
    void lose(const std::string& why);
    int end(); // the copy's wait status

    pid_t pid_ = -1;
    int fd_ = -1;
    std::size_t frameBytes_ = 0;
};

// The program that `DecoderProcess::start` runs (empty: none, and players decode in the game).
void setVideoDecoderProgram(const std::string& path);

// First thing in `main`, before anything else starts. In a copy started as a decoder: serves it
// until the game closes the socket, and returns the exit code. Otherwise this program becomes the
// one decoders are started from, and nothing is returned.
std::optional<int> runAsVideoDecoderIfAsked(int argc, char** argv);

} // namespace qt
