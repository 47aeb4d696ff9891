#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

/// The frame measurements run by turns in this build's bench and in an earlier build's, each round a fresh process of
/// each, so that both see the machine as it is in the same minutes.
class ByTurns {
 public:
  /// The measurements that are compared, as the benchmarks are named.
  static constexpr const char* kFilter = "^(Welcome|Drop/7|Drop/100)/";

  struct Run {
    /// Of each measurement: its counters.
    std::map<std::string, std::map<std::string, double>> measured;
    /// The most that the process held at once, in MB.
    double peakResidentMb = 0;
  };
  struct Round {
    Run current;
    Run previous;
  };

  ByTurns(std::filesystem::path current, std::filesystem::path previous) : current(current), previous(previous) {}

  /// The earlier build goes first in odd rounds and second in even ones. Each round is written to the standard error.
  std::vector<Round> Play(int rounds) const;

  /// Runs `bench` on the comparison's measurements; throws when it fails or says nothing.
  static Run RunOnce(const std::filesystem::path& bench);

 private:
  std::filesystem::path current;
  std::filesystem::path previous;
};

}  // namespace bench
