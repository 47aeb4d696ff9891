#pragma once

namespace bench {

/// Of this process, from /proc.
double ResidentMegabytes();
double PeakResidentMegabytes();
/// User and system time of all its threads.
double CpuSeconds();

}  // namespace bench
