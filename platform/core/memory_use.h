#pragma once
// The process's memory as the kernel and the allocator count it, and a record of it at named
// points of a run (start-up, the first frames), so a peak can be traced to the step that made it.

#include <string>
#include <vector>

namespace qt {

// Resident memory of this process (/proc/self/status): all of it, its peak so far (VmHWM), the
// private memory, and the pages of mapped files (code as it is touched); 0 what cannot be read.
struct Resident {
    long totalKb = 0, peakKb = 0, anonymousKb = 0, fileKb = 0;
};
Resident residentMemory();
// Bytes the program holds from the heap now, in kilobytes (the allocator's free slack excluded).
long heapKilobytes();

struct MemoryMark {
    std::string where;
    Resident resident;
    long heapKb = 0;
};

// The record is off until enabled (--stats): a mark then costs one read of /proc.
void recordMemoryMarks(bool on);
void markMemory(const std::string& where);
const std::vector<MemoryMark>& memoryMarks();
// "memory at WHERE: rss R MB (peak P MB), private A MB, files F MB, heap H MB", one line a mark.
std::string memoryMarksReport();

} // namespace qt
