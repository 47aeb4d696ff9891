/*
 * Compares two builds of a benchmark by running each as a separate process, round after round.
 * RunOnce starts one build, lets it write a JSON report into a temporary folder, and gathers the
 * numbers by benchmark name along with the peak memory. Play calls it for both builds in each
 * round and prints their mean frame times to standard error.
 */
#include "bench/by_turns.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/data/json.h"
#include "engine/storage/temporary_folder.h"

namespace bench {
namespace {

/// Runs `program` with `arguments`, its standard output thrown away, and returns what the kernel says of its peak
/// resident memory; throws when it does not end well.
double RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  // argv points into these strings, so the vector must not change once the pointers are taken.
  std::vector<std::string> line{program.string()};
  line.insert(line.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : line) argv.push_back(argument.data());
  // execv finds the end of the arguments by this null.
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("Cannot start another process");
  if (child == 0) {
    // The child leaves through _exit, so it neither flushes output buffers copied from the parent
    // nor runs the parent's exit handlers.
    if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout); !quiet) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this child alone. A child killed by a signal counts as failed, like
  // one with a code other than 0.
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(fmt::format("{} failed", program.string()));
  }
  // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200.
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace

ByTurns::Run ByTurns::RunOnce(const std::filesystem::path& bench) {
  // Removing the folder must wait until the report has been read, so it lives as long as the
  // function.
  const engine::TemporaryFolder folder;
  const std::filesystem::path out = folder.Path() / "run.json";
  Run run;
  run.peakResidentMb = RunProcess(bench, {fmt::format("--benchmark_filter={}", kFilter), "--benchmark_out_format=json",
                                          fmt::format("--benchmark_out={}", out.string())});
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  const engine::Json report = engine::Json::Parse(text.str());
  for (const engine::Json& entry : report["benchmarks"].AsArray()) {
    // "Drop/7/iterations:600/manual_time" is "Drop/7".
    const std::string& name = entry["name"].AsString();
    // For a name without "/iterations", find gives npos and substr keeps the whole name.
    auto& counters = run.measured[name.substr(0, name.find("/iterations"))];
    for (const auto& [key, value] : entry.AsMap()) {
      if (value.IsNumber()) counters[key] = value.AsDouble();
    }
  }
  // Play needs three entries: Welcome, Drop/7 and Drop/100. A filter that matched fewer stops
  // here.
  if (run.measured.size() != 3) throw std::runtime_error(fmt::format("{} measured too little", bench.string()));
  return run;
}

std::vector<ByTurns::Round> ByTurns::Play(int rounds) const {
  std::vector<Round> played;
  for (int round = 1; round <= rounds; ++round) {
    Round& turn = played.emplace_back();
    // The build that goes first changes each round, so a machine that warms up or slows down does
    // not always favour the same one. Two rounds run as previous, current, current, previous.
    if (round % 2 == 1) turn.previous = RunOnce(previous);
    turn.current = RunOnce(current);
    if (round % 2 == 0) turn.previous = RunOnce(previous);
    // Throws when a run lacks the benchmark or its frame_mean_ms, instead of printing a zero.
    const auto frame = [](const Run& run, const char* name) { return run.measured.at(name).at("frame_mean_ms"); };
    fmt::print(stderr,
               "Round {} of {}: mean frame, welcome {:.2f} / {:.2f} ms, 7 balls {:.2f} / {:.2f} ms, 100 balls {:.2f} / "
               "{:.2f} ms (this build / the earlier)\n",
               round, rounds, frame(turn.current, "Welcome"), frame(turn.previous, "Welcome"),
               frame(turn.current, "Drop/7"), frame(turn.previous, "Drop/7"), frame(turn.current, "Drop/100"),
               frame(turn.previous, "Drop/100"));
  }
  return played;
}

}  // namespace bench
