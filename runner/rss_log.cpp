/*
 * Appends memory readings to a file as the run's clock crosses whole minutes.
 */
#include "runner/rss_log.h"

namespace qt::runner {

bool RssLog::open(const std::string& path) {
    out_ = std::fopen(path.c_str(), "w");
    return out_ != nullptr;
}

RssLog::~RssLog() {
    if (out_) std::fclose(out_);
}

void RssLog::sample(double clockSeconds) {
    if (!out_) return;
    // Catches up after a jump: with minute 2 next and the clock at 185, it writes minutes 2 and 3.
    for (; double(nextMinute_) * 60 <= clockSeconds; ++nextMinute_) {
        const Resident r = residentMemory();
        std::fprintf(out_, "minute %ld rss_kb %ld anon_kb %ld file_kb %ld heap_kb %ld\n", nextMinute_,
                     r.totalKb, r.anonymousKb, r.fileKb, heapKilobytes());
        std::fflush(out_);
    }
}

} // namespace qt::runner
