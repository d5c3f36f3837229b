#include "runner/rss_log.h"

#include <malloc.h>
#include <unistd.h>

// Present when the build runs under AddressSanitizer, whose allocator glibc's statistics do not see.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace qt::runner {

long residentKilobytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    return read ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long heapKilobytes() {
    if (__sanitizer_get_current_allocated_bytes)
        return long(__sanitizer_get_current_allocated_bytes() / 1024);
    return long(::mallinfo2().uordblks / 1024);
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
        std::fprintf(out_, "minute %ld rss_kb %ld heap_kb %ld\n", nextMinute_, residentKilobytes(),
                     heapKilobytes());
        std::fflush(out_);
    }
}

} // namespace qt::runner
