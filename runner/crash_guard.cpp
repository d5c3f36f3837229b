/*
 * Turns a fatal signal into one line on standard error and exit status 1. The running game keeps
 * the frame number and the command text in static storage, and onCrash() only reads them, since
 * heap and stdio may be unusable by then. install() has to run before a crash can be reported this
 * way.
 */
#include "runner/crash_guard.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace qt::runner {
namespace {

// Everything the handler reads is written before a crash can happen: it only formats digits and
// writes, which is safe inside a signal handler.
volatile std::sig_atomic_t g_inCommand = 0;
volatile std::uint64_t g_frame = 0;
char g_command[256] = {};
alignas(16) char g_altStack[64 * 1024];

void put(const char* text) {
    const std::size_t n = std::strlen(text);
    if (::write(STDERR_FILENO, text, n) < 0) return;
}

void putNumber(std::uint64_t v) {
    char digits[24];
    int i = int(sizeof digits) - 1;
    digits[i] = '\0';
    // Runs at least once, so 0 prints as "0"; the largest 64-bit value has 20 digits and fits the
    // buffer.
    do {
        digits[--i] = char('0' + v % 10);
        v /= 10;
    } while (v && i > 0);
    put(digits + i);
}

void onCrash(int signal) {
    put("quarrytrail: the game crashed (");
    put(signal == SIGSEGV  ? "segmentation fault"
        : signal == SIGBUS ? "bus error"
        : signal == SIGFPE ? "arithmetic error"
                           : "illegal instruction");
    put(") in frame ");
    putNumber(g_frame);
    if (g_inCommand) {
        put(", applying ");
        put(g_command);
    }
    put("\n");
    ::_exit(1);
}

} // namespace

void CrashGuard::install() {
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr); // a stack overflow still gets its line
    struct sigaction action {};
    action.sa_handler = onCrash;
    // SA_RESETHAND restores the default action first, so a second fault of the same kind inside
    // the handler ends the process instead of looping.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        ::sigaction(s, &action, nullptr);
}

void CrashGuard::setFrame(std::uint64_t frame) {
    g_frame = frame;
}

CrashGuard::Command::Command(int scriptLine, const std::string& text) {
    std::snprintf(g_command, sizeof g_command, "script line %d: %s", scriptLine, text.c_str());
    // Raised only after the text is complete, so the handler does not print a half-written
    // command.
    g_inCommand = 1;
}

CrashGuard::Command::~Command() {
    g_inCommand = 0;
}

} // namespace qt::runner
