/*
 * Reads the process's resident sizes from /proc and its heap use from the allocator, and keeps
 * both as named snapshots in one process-wide record. markMemory adds a snapshot only while
 * recordMemoryMarks has switched the record on, and memoryMarksReport formats what has been
 * gathered so far. The record has no lock, so its callers must not overlap.
 */
#include "platform/core/memory_use.h"

#include <cstdio>
#include <malloc.h>

// Present when the build runs under AddressSanitizer, whose allocator glibc's statistics do not see.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace qt {
namespace {

struct MarkRecord {
    bool on = false;
    std::vector<MemoryMark> marks;
};

// One per process, as the memory it describes.
MarkRecord& record() {
    static MarkRecord r;
    return r;
}

double megabytes(long kb) {
    // 1536 kB gives 1.5 MB.
    return double(kb) / 1024.0;
}

} // namespace

Resident residentMemory() {
    Resident r;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return r;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        // Each pattern matches only its own line of the status file; a size whose line never
        // appears stays 0.
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) r.totalKb = kb;
        if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) r.peakKb = kb;
        if (std::sscanf(line, "RssAnon: %ld", &kb) == 1) r.anonymousKb = kb;
        if (std::sscanf(line, "RssFile: %ld", &kb) == 1) r.fileKb = kb;
    }
    std::fclose(status);
    return r;
}

long heapKilobytes() {
    // A weak symbol that nothing defines has a null address, so this test picks the allocator that
    // really serves the program.
    if (__sanitizer_get_current_allocated_bytes)
        return long(__sanitizer_get_current_allocated_bytes() / 1024);
    const struct mallinfo2 m = ::mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024); // blocks of the arenas and those mapped on their own
}

void recordMemoryMarks(bool on) {
    // Switching off stops new marks but keeps those already taken.
    record().on = on;
}

void markMemory(const std::string& where) {
    MarkRecord& r = record();
    if (r.on) r.marks.push_back({where, residentMemory(), heapKilobytes()});
}

const std::vector<MemoryMark>& memoryMarks() {
    return record().marks;
}

std::string memoryMarksReport() {
    std::string out;
    for (const MemoryMark& m : record().marks) {
        char line[256];
        std::snprintf(
            line, sizeof line,
            "memory at %s: rss %.1f MB (peak %.1f MB), private %.1f MB, files %.1f MB, heap %.1f MB\n",
            m.where.c_str(), megabytes(m.resident.totalKb), megabytes(m.resident.peakKb),
            megabytes(m.resident.anonymousKb), megabytes(m.resident.fileKb), megabytes(m.heapKb));
        out += line;
    }
    return out;
}

} // namespace qt
