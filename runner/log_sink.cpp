/*
 * Opens the log's destination, then receives each engine log line through a callback and writes it
 * with the frame number.
 */
#include "runner/log_sink.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"

namespace qt::runner {

bool LogSink::open(const std::string& path) {
    if (path.empty()) {
        out_ = stderr;
        errorsOnly_ = true;
        return true;
    }
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    // Only a file opened here is closed later; the standard streams stay open.
    owned_ = out_ != nullptr;
    return out_ != nullptr;
}

LogSink::~LogSink() {
    if (owned_) std::fclose(out_);
}

void LogSink::attach(Engine& engine) {
    // The callback keeps references to this sink and the engine, so both must outlive the last
    // logged line.
    engine.log.setSink([this, &engine](bool error, const std::string& line) {
        if (errorsOnly_ && !error) return;
        std::fprintf(out_, "F%llu %s%s\n", static_cast<unsigned long long>(engine.time.frameCount()),
                     error ? "ERROR " : "", line.c_str());
        std::fflush(out_);
    });
}

} // namespace qt::runner
