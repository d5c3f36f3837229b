#include "runner/rss_log.h"

#include <unistd.h>

namespace qt::runner {

long residentKilobytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    return read ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

bool RssLog::open(const std::string& path) {
    out_ = std::fopen(path.c_str(), "w");
    return out_ != nullptr;
}

RssLog::~RssLog() {
    if (out_) std::fclose(out_);
}

void RssLog::sample(double clockSeconds) {
    if (!out_) return;
    for (; double(nextMinute_) * 60 <= clockSeconds; ++nextMinute_) {
        std::fprintf(out_, "minute %ld rss_kb %ld\n", nextMinute_, residentKilobytes());
        std::fflush(out_);
    }
}

} // namespace qt::runner
