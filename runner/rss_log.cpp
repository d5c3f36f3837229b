/*
 * Writes one line of memory figures per whole minute of the clock passed to sample(). Each line
 * joins the kernel's view of resident pages with the allocator's count of bytes in use.
 */
#include "runner/rss_log.h"

#include <malloc.h>

// Present when the build runs under AddressSanitizer, whose allocator glibc's statistics do not see.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace qt::runner {

Resident residentMemory() {
    Resident r;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return r;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long kb = 0;
        // Each pattern matches only its own line, and a field the kernel does not list keeps its
        // 0.
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) r.totalKb = kb;
        if (std::sscanf(line, "RssAnon: %ld", &kb) == 1) r.anonymousKb = kb;
        if (std::sscanf(line, "RssFile: %ld", &kb) == 1) r.fileKb = kb;
    }
    std::fclose(status);
    return r;
}

long heapKilobytes() {
    // A weak symbol that nothing defines has a null address, so this test tells whether the
    // sanitizer's allocator is present.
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
    // Catches up when the clock jumps: with minute 1 due and the clock at 185 s, it writes minutes
    // 1, 2 and 3, all with readings taken now, and leaves 4 as next.
    for (; double(nextMinute_) * 60 <= clockSeconds; ++nextMinute_) {
        const Resident r = residentMemory();
        std::fprintf(out_, "minute %ld rss_kb %ld anon_kb %ld file_kb %ld heap_kb %ld\n", nextMinute_,
                     r.totalKb, r.anonymousKb, r.fileKb, heapKilobytes());
        std::fflush(out_);
    }
}

} // namespace qt::runner
