#pragma once

#include <atomic>

namespace playtest {

/// Takes over the log while it lives: warnings and errors go to the standard error stream, and errors are counted.
class ErrorLog {
 public:
  /// `verbose` lets every other line through too.
  explicit ErrorLog(bool verbose);
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  ~ErrorLog();

  /// How many there have been since the last call.
  int TakeCount() { return count.exchange(0); }

 private:
  std::atomic<int> count = 0;
};

}  // namespace playtest
