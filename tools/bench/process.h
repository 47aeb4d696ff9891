#pragma once

namespace bench {

/// Of this process, from /proc.
double ResidentMegabytes();
double PeakResidentMegabytes();
/// What the program has allocated and not yet freed, without what the allocator holds free.
double HeapMegabytes();
/// Asks the allocator to hand the pages that it holds free back to the system.
void ReturnFreeMemory();
/// User and system time of all its threads.
double CpuSeconds();
/// Of the calling thread alone, which what other programs take on a busy machine leaves out.
double ThreadCpuSeconds();

}  // namespace bench
