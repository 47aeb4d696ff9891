#pragma once

#include <string>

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

/// The processor, its cores, the memory and the system, such as "AMD EPYC 7B13, 15 cores, 62 GB, Linux 6.1.0".
std::string MachineName();
/// Over the last minute, of the whole machine.
double LoadAverage();

}  // namespace bench
