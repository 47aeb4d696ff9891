#pragma once

#include <atomic>
#include <functional>
#include <string_view>

namespace playtest {

/// Takes over the log while it lives: warnings and errors go to the standard error stream, and errors are counted, but
/// for the line that the first tutorial logs as an error on purpose.
class ErrorLog {
 public:
  /// `verbose` lets every other line through too.
  explicit ErrorLog(bool verbose);
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  ~ErrorLog();

  /// Errors for which it returns true are printed but not counted. It may be called on any thread.
  std::function<bool(std::string_view)> excuse;

  /// How many there have been since the last call.
  int TakeCount() { return count.exchange(0); }
  /// How many errors were excused in all.
  int Excused() const { return excused; }

 private:
  std::atomic<int> count = 0;
  std::atomic<int> excused = 0;
};

}  // namespace playtest
