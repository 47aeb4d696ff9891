/*
 * Measures the running process and describes the machine, on Linux with glibc. Memory sizes come
 * from /proc or from the allocator's own counters, processor times from the kernel. Each call
 * takes a fresh reading, so the cost of a stretch of work is the difference between two calls.
 */
#include "bench/process.h"

#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {
namespace {

// The colon keeps a field from matching a longer name that begins alike. Sizes stand there in kB,
// and stod skips the blanks and stops at the unit: "VmRSS: 20480 kB" gives 20. A missing field
// gives 0.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

/// The value of the first line of a file of /proc that starts with `field`, or nothing.
std::string ProcField(const char* file, const std::string& field) {
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(field)) continue;
    // Searches from the colon on, so blanks inside the field's name do not count.
    const auto value = line.find_first_not_of(" \t:", line.find(':'));
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return {};
}

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

}  // namespace

double ResidentMegabytes() { return StatusMegabytes("VmRSS"); }

double PeakResidentMegabytes() { return StatusMegabytes("VmHWM"); }

double HeapMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  // Blocks that malloc maps on their own are missing from uordblks, so hblkhd adds them.
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

void ReturnFreeMemory() { malloc_trim(0); }

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double ThreadCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

std::string MachineName() {
  const std::string memory = ProcField("/proc/meminfo", "MemTotal");
  utsname system{};
  uname(&system);
  // MemTotal is in kB: 65011712 / 2^20 shows as 62 GB.
  return fmt::format("{}, {} cores, {:.0f} GB, {} {}", ProcField("/proc/cpuinfo", "model name"),
                     sysconf(_SC_NPROCESSORS_ONLN), memory.empty() ? 0. : std::stod(memory) / (1 << 20), system.sysname,
                     system.release);
}

double LoadAverage() {
  double load = 0;
  return getloadavg(&load, 1) == 1 ? load : 0;
}

}  // namespace bench
