#pragma once

#include <sys/resource.h>

#include <csignal>

/// While it lives, no file can grow beyond `room` bytes, so writes of more fail as on a full disk.
class FullDisk {
 public:
  explicit FullDisk(rlim_t room = 8) {
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{room, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);
  }

 private:
  rlimit usual{};
  void (*usualHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};
