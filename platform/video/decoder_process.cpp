/*
 * Decodes video in a child process, so that a crash in the decoder does not take the game down.
 * DecoderProcess::start() spawns the program with one end of a socket pair; there
 * runAsVideoDecoderIfAsked() recognises its arguments and serve() answers requests. On the game's
 * side open(), next() and rewind() each send one request through ask() and wait for its answer.
 * When the child is lost, lose() reaps it and sorts the cause into damage_ (the clip) or failure_
 * (the process). The program's path must be set before start().
 */
#include "platform/video/decoder_process.h"

#include "platform/video/decoder_wire.h"
#include "platform/video/video_decoder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qt {

namespace {

namespace wire = decoder_wire;

constexpr const char* kModeFlag = "--video-decoder-process";
constexpr int kSocketFd = 3; // the copy's end of the socket
constexpr const char* kEnded = "the video decoder's process ended";

std::string& program() {
    static std::string path;
    return path;
}

std::uint32_t kind(wire::Status s) {
    return std::uint32_t(s);
}

// Signals by which a decoder dies of what it was decoding, as opposed to being ended from outside.
bool isCrash(int signal) {
    // SIGKILL is left out: end() sends it itself, so it says nothing about the clip.
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE ||
           signal == SIGABRT || signal == SIGSYS;
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status)) return " (" + std::string(::strsignal(WTERMSIG(status))) + ")";
    if (WIFEXITED(status)) return " (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
    return {};
}

// The copy's side: one decoder, driven by the game's requests until its socket closes.
int serve(int fd) {
    // The greeting that start() waits for before it hands out the process.
    if (!wire::send(fd, {.kind = kind(wire::Status::Ok)}, {})) return 0; // ready
    VideoDecoder decoder;
    wire::Header request;
    std::string path;
    std::vector<std::uint8_t> noFrame;
    while (wire::receive(fd, -1, request, path, noFrame) == wire::Received::Ok) {
        wire::Header reply;
        std::string text;
        const std::vector<std::uint8_t>* frame = nullptr;
        switch (wire::Op(request.kind)) {
        case wire::Op::Open:
            // A failed open counts as Damaged, the clip's fault, unless the decoder reports a
            // failure of its own.
            if (decoder.open(path, request.width, request.height, text))
                reply.kind = kind(wire::Status::Ok);
            else
                reply.kind =
                    kind(decoder.failure().empty() ? wire::Status::Damaged : wire::Status::Unavailable);
            break;
        case wire::Op::Next:
            if (decoder.next()) {
                reply.kind = kind(wire::Status::Ok);
                reply.pts = decoder.framePts();
                frame = &decoder.frame();
            } else if (decoder.damage().empty()) {
                reply.kind = kind(wire::Status::End);
            } else {
                reply.kind = kind(wire::Status::Damaged);
                text = decoder.damage();
            }
            break;
        case wire::Op::Rewind:
            reply.kind = kind(decoder.rewind() ? wire::Status::Ok : wire::Status::End);
            break;
        default:
            return 1;
        }
        if (!wire::send(fd, reply, text, frame)) break;
    }
    return 0;
}

} // namespace

void setVideoDecoderProgram(const std::string& path) {
    program() = path;
}

std::optional<int> runAsVideoDecoderIfAsked(int argc, char** argv) {
    // Matches exactly the arguments start() passes: the flag, then the parent's process id. Any
    // other command line gets nullopt and carries on as the game.
    if (argc != 3 || std::strcmp(argv[1], kModeFlag) != 0) {
        // The binary's own path, not /proc/self/exe: under qemu-user that link is, to the kernel,
        // the emulator.
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        setVideoDecoderProgram(ec ? "/proc/self/exe" : self.string());
        return std::nullopt;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after the prctl call. A parent that died
    // earlier shows here, since an orphan is given another parent and the ids differ.
    if (std::to_string(::getppid()) != argv[2]) return 0; // the game ended before we got here
    ::close_range(kSocketFd + 1, ~0u, 0);                 // whatever else the game had open is not ours
    return serve(kSocketFd);
}

std::unique_ptr<DecoderProcess> DecoderProcess::start(std::string& error) {
    // Null with `error` untouched: no program was set, as opposed to a start that failed.
    if (program().empty()) return nullptr;
    // Where the spawn cannot tell that the exec failed (under qemu-user, or a C library that forks),
    // a program that is not there is told here.
    if (::access(program().c_str(), X_OK) != 0) {
        error = "cannot start " + program() + ": " + std::strerror(errno);
        return nullptr;
    }
    int fds[2];
    // Close-on-exec keeps the game's end out of the child, which would otherwise hold its own
    // connection open and never see it close. The dup2 below gives the child its end as a
    // descriptor that survives the exec.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        error = std::string("socketpair: ") + std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], kSocketFd);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    // A child inherits blocked and ignored signals, so it is given an empty mask and the default
    // SIGPIPE.
    sigset_t noSignals, defaults;
    sigemptyset(&noSignals);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigmask(&attributes, &noSignals);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string name = "quarrytrail", flag = kModeFlag, parent = std::to_string(::getpid());
    char* args[] = {name.data(), flag.data(), parent.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program().c_str(), &actions, &attributes, args, environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // posix_spawn returns the error number instead of setting errno. The child's end is closed by
    // now, so the child's death is seen as a closed socket.
    if (spawned != 0) {
        ::close(fds[0]);
        error = "cannot start " + program() + ": " + std::strerror(spawned);
        return nullptr;
    }
    // A program that cannot serve ends without saying it is ready.
    std::unique_ptr<DecoderProcess> process(new DecoderProcess(pid, fds[0]));
    wire::Header ready;
    std::string text;
    if (wire::receive(process->fd_, kAnswerMs, ready, text, process->rgba_) != wire::Received::Ok ||
        ready.kind != kind(wire::Status::Ok)) {
        // end() gives the exit status for the message; the destructor's second call then finds
        // nothing left to do.
        error = program() + " ended before it was ready" + howItEnded(process->end());
        return nullptr;
    }
    return process;
}

DecoderProcess::~DecoderProcess() {
    end();
}

// Ends the copy and reaps it: it holds nothing to save, and a hung one must not hold the game.
int DecoderProcess::end() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    int status = 0;
    // The guard matters: kill() with -1 would signal every process it may reach. With pid_ and fd_
    // reset to -1, a repeated call does nothing and returns 0.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // If the child had already died, SIGKILL changes nothing and the status still holds the
        // first cause, which lose() relies on.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    return status;
}

// A copy that crashed did so on the clip; one that was ended or hung says nothing about it.
void DecoderProcess::lose(const std::string& why) {
    // A child that died of SIGSEGV sets damage_; one that hung is killed by end(), and failure_
    // gets `why` followed by " (Killed)".
    const int status = end();
    if (WIFSIGNALED(status) && isCrash(WTERMSIG(status)))
        damage_ = "the video decoder crashed on it" + howItEnded(status);
    else
        failure_ = why + howItEnded(status);
}

std::optional<std::uint32_t> DecoderProcess::ask(std::uint32_t op, int width, int height,
                                                 const std::string& path, std::string& text) {
    if (fd_ < 0) {
        // An earlier reason is kept; this general one serves when open() has cleared both after
        // the process was lost.
        if (failure_.empty() && damage_.empty()) failure_ = "the video decoder's process has ended";
        return std::nullopt;
    }
    if (!wire::send(fd_, {.kind = op, .width = width, .height = height}, path)) {
        lose(kEnded);
        return std::nullopt;
    }
    wire::Header reply;
    switch (wire::receive(fd_, kAnswerMs, reply, text, rgba_)) {
    case wire::Received::Ok:
        break;
    case wire::Received::TimedOut:
        lose("the video decoder's process gave no answer in " + std::to_string(kAnswerMs / 1000) + " s");
        return std::nullopt;
    case wire::Received::Closed:
        lose(kEnded);
        return std::nullopt;
    }
    // Zero means an answer without a frame. Any other size must match what open() worked out, as
    // rgba_ is to hold one whole picture.
    if (reply.frameBytes != 0 && reply.frameBytes != frameBytes_) {
        lose("the video decoder's process sent a frame of the wrong size");
        return std::nullopt;
    }
    // Answers without a frame, such as End, leave the last frame's time in place.
    if (reply.frameBytes != 0) pts_ = reply.pts;
    return reply.kind;
}

bool DecoderProcess::open(const std::string& path, int width, int height, std::string& error) {
    damage_.clear();
    failure_.clear();
    pts_ = 0;
    // Four bytes a pixel: 640 x 360 gives 921600. Negative sizes count as 0, and widening before
    // the product avoids int overflow.
    frameBytes_ = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4;
    std::string text;
    const auto status = ask(std::uint32_t(wire::Op::Open), width, height, path, text);
    if (!status) {
        // damage_ speaks of "it", so the path is put in front to name the clip.
        error = damage_.empty() ? failure_ : path + ": " + damage_;
        return false;
    }
    if (*status == kind(wire::Status::Ok)) return true;
    error = text;
    // Kept so that next() and rewind() return false without asking; a damaged clip is told through
    // `error` alone.
    if (*status == kind(wire::Status::Unavailable)) failure_ = text;
    return false;
}

bool DecoderProcess::next() {
    if (!damage_.empty() || !failure_.empty()) return false;
    std::string text;
    const auto status = ask(std::uint32_t(wire::Op::Next), 0, 0, {}, text);
    if (!status) return false;
    // End and Damaged both return false; only Damaged fills damage_, which tells a broken clip
    // from a finished one.
    if (*status == kind(wire::Status::Ok)) return true;
    if (*status == kind(wire::Status::Damaged)) damage_ = text;
    return false;
}

bool DecoderProcess::rewind() {
    // Damage does not stop a rewind, so a clip that broke partway can play again from its start.
    // After a crash fd_ is -1, ask() gives nullopt and damage_ stays.
    if (!failure_.empty()) return false;
    std::string text;
    const auto status = ask(std::uint32_t(wire::Op::Rewind), 0, 0, {}, text);
    if (!status || *status != kind(wire::Status::Ok)) return false;
    damage_.clear();
    pts_ = 0;
    return true;
}

} // namespace qt
