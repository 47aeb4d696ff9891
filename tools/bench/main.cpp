#include <SDL.h>
#include <benchmark/benchmark.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/game.h"
#include "bench/bare_world.h"
#include "bench/by_turns.h"
#include "bench/draw_replay.h"
#include "bench/extra_balls.h"
#include "bench/lab.h"
#include "bench/process.h"
#include "bench/samples.h"
#include "engine/net/http.h"
#include "engine/render/typeface.h"
#include "engine/screens/popup.h"
#include "game/rounds/game_manager.h"
#include "game/shell/menu/welcome_view.h"
#include "playerdata/local_data.h"
#include "playtest/error_log.h"
#include "playtest/session.h"

namespace bench {
namespace {

constexpr int kDropFrames = 600;
/// Of game time, for the play tester to reach a drop.
constexpr double kLongestWait = 300;
/// Frames that the welcome view gets to settle before a measurement.
constexpr int kSettleFrames = 120;
/// After a popup is asked for, or a save, whose frames count.
constexpr int kWatchedFrames = 60;
constexpr int kRepeats = 5;
/// Games are drawn every five seconds of play: enough to hold the textures of each screen that they pass.
constexpr int kDrawEvery = 300;
/// Unless `--games` says otherwise.
constexpr int kGames = 100;

/// Every so many games, memory is written to the standard error; never at 0.
int memoryEvery = 0;
/// The game after which memory growth is counted.
int growthFrom = 10;

playtest::ErrorLog* errors = nullptr;
/// Makes the program fail, for a smoke test.
bool failed = false;

double Milliseconds(double seconds) { return seconds * 1000; }

void Fail(benchmark::State& state, const std::string& reason) {
  failed = true;
  state.SkipWithError(reason.c_str());
}

/// Fails the benchmark for any error that the game logged.
void CheckLog(benchmark::State& state) {
  if (const int count = errors->TakeCount()) Fail(state, fmt::format("The game logged {} errors", count));
}

void Settle(Lab& lab) {
  for (int frame = 0; frame < kSettleFrames; ++frame) lab.Step();
}

/// Times each frame as the game's update, the game's whole frame and a bare frame that makes the same Box2D steps and
/// the same SDL draws without the engine. `beforeFrame` may change the scene, and returns true when it has added
/// bodies.
void MeasureFrames(benchmark::State& state, Lab& lab, const std::function<bool()>& beforeFrame = [] { return false; }) {
  // As in the window, a frame does not wait for the answer to a request: stepped mode waits for the stand-in servers,
  // on other threads, so that a game replays alike, and a busy machine would count their time in the game's update.
  Http::ExpectSilence("", /*silent=*/true);
  std::unique_ptr<BareWorld> bare;
  Samples update, whole, bareFrame, updateCpu;
  double wholeSum = 0, bareSum = 0, wholeCpuSum = 0, bareCpuSum = 0;
  int draws = 0;
  long drawsSum = 0;
  for (auto _ : state) {
    const bool added = beforeFrame();
    DrawReplay::StartRecording();
    const Lab::Frame frame = lab.Step();
    DrawReplay::StopRecording();
    // Copied again once new bodies are in the world, and only then, so that it settles as the game's does.
    if (added || !bare) bare = std::make_unique<BareWorld>();

    const double start = Now(), cpuStart = ThreadCpuSeconds();
    bare->Step(frame.physicsSteps);
    DrawReplay::Play(lab.Renderer());
    lab.Flush();
    const double bareSeconds = Now() - start;
    bareCpuSum += ThreadCpuSeconds() - cpuStart;

    state.SetIterationTime(frame.Seconds());
    update.Add(frame.updateSeconds);
    whole.Add(frame.Seconds());
    bareFrame.Add(bareSeconds);
    wholeSum += frame.Seconds();
    bareSum += bareSeconds;
    updateCpu.Add(frame.updateCpuSeconds);
    wholeCpuSum += frame.CpuSeconds();
    draws = std::max(draws, DrawReplay::Count());
    drawsSum += DrawReplay::Count();
  }
  state.counters["update_p99_ms"] = Milliseconds(update.Percentile(0.99));
  state.counters["update_max_ms"] = Milliseconds(update.Max());
  state.counters["frame_mean_ms"] = Milliseconds(whole.Mean());
  state.counters["frame_p99_ms"] = Milliseconds(whole.Percentile(0.99));
  state.counters["frame_max_ms"] = Milliseconds(whole.Max());
  state.counters["bare_mean_ms"] = Milliseconds(bareFrame.Mean());
  state.counters["bare_p99_ms"] = Milliseconds(bareFrame.Percentile(0.99));
  state.counters["frame_to_bare"] = wholeSum / bareSum;
  // What the main thread itself spent, which other programs on a busy machine do not stretch.
  state.counters["update_cpu_p99_ms"] = Milliseconds(updateCpu.Percentile(0.99));
  state.counters["frame_cpu_to_bare"] = wholeCpuSum / bareCpuSum;
  // The most in one frame, and the mean: a frame that draws a cached layer again makes many more than the others.
  state.counters["sdl_calls"] = draws;
  state.counters["sdl_calls_mean"] = static_cast<double>(drawsSum) / static_cast<double>(state.iterations());
  Http::ExpectSilence("", /*silent=*/false);
  CheckLog(state);
}

/// The first screen, with nothing tapped.
void Welcome(benchmark::State& state) {
  Lab lab;
  Settle(lab);
  MeasureFrames(state, lab);
}
BENCHMARK(Welcome)->Iterations(kDropFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A game of the rounds mode played by the play tester's taps up to its second round, whose drop of a ball from each
/// of the seven holes is measured; beyond seven, more balls are dropped beside them.
void Drop(benchmark::State& state) {
  Lab lab;
  const std::unique_ptr<playtest::Player> player = playtest::MakePlayer("iq115");
  playtest::Session session(*player, {});
  const auto dropping = [] { return GameManager::Ins()->Phase() == GameDefine::GamePhase::SECONDROUND_GREENDROP; };
  for (double start = Time::Unscaled(); !dropping();) {
    if (Time::Unscaled() - start > kLongestWait) return Fail(state, "The second round did not begin");
    session.TakeTurn();
  }
  ExtraBalls extra(static_cast<int>(state.range(0)) - BoardParts::kHoleCount);
  MeasureFrames(state, lab, [&] { return extra.Release(); });
}
BENCHMARK(Drop)->Arg(7)->Arg(100)->Iterations(kDropFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

/// From nothing to the first frame drawn: the application, the whole game put into it, one step and one drawing.
void FirstFrame(benchmark::State& state) {
  Samples seconds;
  for (auto _ : state) {
    const double start = Now();
    Lab lab(/*boot=*/false);
    lab.Step();
    seconds.Add(Now() - start);
    state.SetIterationTime(seconds.Max());
  }
  state.counters["first_frame_max_ms"] = Milliseconds(seconds.Max());
  CheckLog(state);
}
BENCHMARK(FirstFrame)->Iterations(kRepeats)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The slowest of the frames after `cause`.
double WorstFrameAfter(Lab& lab, const std::function<void()>& cause) {
  cause();
  Samples frames;
  for (int frame = 0; frame < kWatchedFrames; ++frame) frames.Add(lab.Step().Seconds());
  return frames.Max();
}

/// The settings and the offer of VIP opened from the welcome view, and every document written, a few times each. In
/// stepped mode a save does not wait for the disk; `Window` measures one that does.
void PopupAndSave(benchmark::State& state) {
  Lab lab;
  Settle(lab);
  Samples popups, saves;
  for (auto _ : state) {
    popups.Add(WorstFrameAfter(lab, [] { WelcomeView::Ins()->OpenSettings(); }));
    Popups::HideAll();
    Settle(lab);
    popups.Add(WorstFrameAfter(lab, [] { WelcomeView::Ins()->PlayiqVIP(); }));
    Popups::HideAll();
    Settle(lab);
    saves.Add(
        WorstFrameAfter(lab, [] { Application::Post([] { kivra::LocalData::Ins()->SaveAll(/*forced=*/true); }); }));
    state.SetIterationTime(std::max(popups.Max(), saves.Max()));
  }
  state.counters["popup_worst_ms"] = Milliseconds(popups.Max());
  state.counters["save_worst_ms"] = Milliseconds(saves.Max());
  CheckLog(state);
}
BENCHMARK(PopupAndSave)->Iterations(kRepeats)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Memory at the end of a game, in MB: as it is, and bare, once the painter's pictures and the fonts' glyphs, two
/// caches with bounds that fill and empty with the screens of the last minutes, have let everything go and the
/// allocator has handed back the pages that it held free. Only the bare figures show growth: as it is, the resident
/// memory wanders by megabytes with the caches and with the holes that pictures of many sizes leave.
struct Footprint {
  double resident = 0;
  double heap = 0;
  double pictures = 0;
  double glyphs = 0;
  double bareResident = 0;
  double bareHeap = 0;

  static Footprint Take(Lab& lab) {
    double glyphBytes = 0;
    for (const Font font : {Font::Title, Font::Body, Font::BodyBold}) glyphBytes += Typeface::Of(font).GlyphBytes();
    Footprint footprint{ResidentMegabytes(), HeapMegabytes(), lab.CachedMegabytes(), glyphBytes / (1 << 20)};
    lab.ForgetCaches();
    ReturnFreeMemory();
    footprint.bareResident = ResidentMegabytes();
    footprint.bareHeap = HeapMegabytes();
    return footprint;
  }
};

/// Whole games of a mode played by taps, as the play tester plays them, drawn now and then on the software renderer:
/// memory after the game from which growth is counted (`--growth-from`) and after the last, and how much faster than
/// real time the tester plays, its own looking included.
void Games(benchmark::State& state, const char* mode) {
  Lab lab;
  const std::unique_ptr<playtest::Player> player = playtest::MakePlayer(mode);
  playtest::Session session(*player, {});
  Object owner;
  int frames = 0;
  double drawing = 0;
  session.onFrame.Connect(&owner, [&] {
    if (++frames % kDrawEvery == 0) drawing += lab.Render();
  });

  Footprint base, last;
  double gameSeconds = 0, wallSeconds = 0;
  int played = 0;
  // Resident memory at the ends of the games from the one that growth is counted from.
  double lowest = 0, highest = 0;
  for (auto _ : state) {
    const double start = Now(), drawnBefore = drawing, unscaledBefore = Time::Unscaled();
    const playtest::GameReport report = session.PlayGame();
    if (!report.finished) return Fail(state, report.hang);
    const double playing = Now() - start - (drawing - drawnBefore);
    state.SetIterationTime(playing);
    // As a player would wait for it, menus and faster game speeds included.
    gameSeconds += Time::Unscaled() - unscaledBefore;
    wallSeconds += playing;
    ++played;
    if (played >= growthFrom) {
      const double resident = ResidentMegabytes();
      lowest = played == growthFrom ? resident : std::min(lowest, resident);
      highest = std::max(highest, resident);
    }
    const bool written = memoryEvery > 0 && played % memoryEvery == 0;
    if (played != growthFrom && played != state.max_iterations && !written) continue;
    last = Footprint::Take(lab);
    if (played == growthFrom) base = last;
    if (!written) continue;
    fmt::print(stderr,
               "{} game {}: resident {:.2f} MB, heap {:.2f} MB, of which pictures {:.2f} MB, glyphs {:.2f} MB; "
               "bare: resident {:.2f} MB, heap {:.2f} MB\n",
               mode, played, last.resident, last.heap, last.pictures, last.glyphs, last.bareResident, last.bareHeap);
  }
  state.counters["rss_base_mb"] = base.resident;
  state.counters["rss_last_mb"] = last.resident;
  state.counters["rss_growth_mb"] = last.resident - base.resident;
  state.counters["rss_peak_mb"] = PeakResidentMegabytes();
  state.counters["rss_low_mb"] = lowest;
  state.counters["rss_high_mb"] = highest;
  state.counters["bare_rss_base_mb"] = base.bareResident;
  state.counters["bare_rss_growth_mb"] = last.bareResident - base.bareResident;
  state.counters["bare_heap_base_mb"] = base.bareHeap;
  state.counters["bare_heap_growth_mb"] = last.bareHeap - base.bareHeap;
  state.counters["stepped_speed"] = gameSeconds / wallSeconds;
  CheckLog(state);
}

void Push(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event event{};
  event.type = type;
  event.window.event = windowEvent;
  SDL_PushEvent(&event);
}

/// CPU in use over `seconds` of wall time, as a share of one core.
double CpuShare(double seconds) {
  const double before = CpuSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return (CpuSeconds() - before) / seconds;
}

/// The windowed game's frames, followed by a call on its main thread that posts itself to the next frame. Once the
/// boot has ended it writes every document in one frame and opens the settings in another, and times the gaps
/// between the frames that follow each, sleep included: at 60 frames a second, a gap over 33 ms is a dropped frame.
class FrameWatch {
 public:
  std::atomic<bool> done = false;
  double bootSeconds = 0;
  double saveGap = 0;
  double popupGap = 0;

  explicit FrameWatch(double start) : start(start) {
    Application::Post([this] { Tick(); });
  }

 private:
  static constexpr int kSave = 60;
  static constexpr int kPopup = 120;
  static constexpr int kHide = 180;
  static constexpr int kEnd = 240;

  void Tick() {
    const double now = Now();
    if (!app::HasBooted()) return Application::Post([this] { Tick(); });
    if (frame == 0) bootSeconds = now - start;
    const double gap = now - std::exchange(last, now);
    if (frame > kSave && frame <= kSave + kWatchedFrames / 2) saveGap = std::max(saveGap, gap);
    if (frame > kPopup && frame <= kPopup + kWatchedFrames / 2) popupGap = std::max(popupGap, gap);
    switch (frame++) {
      case kSave: kivra::LocalData::Ins()->SaveAll(/*forced=*/true); break;
      case kPopup: WelcomeView::Ins()->OpenSettings(); break;
      case kHide: Popups::HideAll(); break;
      case kEnd: done = true; return;
    }
    Application::Post([this] { Tick(); });
  }

  double start;
  double last = 0;
  int frame = 0;
};

/// The game in its window, as a player starts it, on SDL's software renderer, saving as it does outside stepped mode:
/// the first frame, the end of the boot, frames after a save and a popup, memory, and the CPU that it takes on the
/// welcome view and while minimised. It needs a display.
void Window(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return state.SkipWithError("There is no display");
  setenv("SDL_RENDER_DRIVER", "software", /*overwrite=*/1);
  for (auto _ : state) {
    const TemporaryFolder data;
    const double start = Now();
    std::atomic<double> firstFrame = 0;
    AppOptions options = app::WithIdentity({.seed = 1});
    options.dataFolder = data.Path();
    // A display that has gone away fails this measurement, not the whole run.
    std::optional<Application> started;
    try {
      started.emplace(options);
    } catch (const std::exception& error) {
      return Fail(state, error.what());
    }
    Application& application = *started;
    app::InstallGame();
    // A call posted during the first frame runs at the start of the second, after the first has been shown.
    Application::Post([&] { Application::Post([&] { firstFrame = Now() - start; }); });
    FrameWatch watch(start);

    double running = 0, minimised = 0, rss = 0;
    std::thread player([&] {
      for (double since = Now(); !watch.done && Now() - since < kLongestWait;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      rss = ResidentMegabytes();
      running = CpuShare(2);
      Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      minimised = CpuShare(3);
      Push(SDL_QUIT);
    });
    application.Run();
    player.join();
    if (!watch.done) return Fail(state, "The game did not boot");
    state.SetIterationTime(firstFrame);
    state.counters["first_frame_ms"] = Milliseconds(firstFrame);
    state.counters["boot_ms"] = Milliseconds(watch.bootSeconds);
    state.counters["save_gap_ms"] = Milliseconds(watch.saveGap);
    state.counters["popup_gap_ms"] = Milliseconds(watch.popupGap);
    state.counters["rss_window_mb"] = rss;
    state.counters["cpu_running"] = running;
    state.counters["cpu_minimised"] = minimised;
  }
  CheckLog(state);
}
BENCHMARK(Window)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Median, lowest and highest.
struct Spread {
  double median = 0, low = 0, high = 0;

  static Spread Of(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return {n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.front(), values.back()};
  }
};

/// `--previous`: the frame measurements of this build and of an earlier build's bench, by turns in `rounds` rounds.
/// Each counter is the median of the rounds; the ratios are taken within each round, then their median, lowest and
/// highest.
void AgainstPrevious(benchmark::State& state, const std::filesystem::path& previous, int rounds) {
  std::vector<ByTurns::Round> played;
  for (auto _ : state) {
    const double start = Now();
    try {
      played = ByTurns(std::filesystem::read_symlink("/proc/self/exe"), previous).Play(rounds);
    } catch (const std::exception& error) {
      return Fail(state, error.what());
    }
    state.SetIterationTime(Now() - start);
  }
  const auto median = [&](const std::function<double(const ByTurns::Round&)>& of) {
    std::vector<double> values;
    for (const ByTurns::Round& round : played) values.push_back(of(round));
    return Spread::Of(values);
  };
  const auto put = [&](const std::string& name, const Spread& spread, bool withRange) {
    state.counters[name] = spread.median;
    if (!withRange) return;
    state.counters[name + "_low"] = spread.low;
    state.counters[name + "_high"] = spread.high;
  };
  for (const auto& [measurement, prefix] :
       {std::pair{"Welcome", "welcome"}, {"Drop/7", "drop7"}, {"Drop/100", "drop100"}}) {
    const auto of = [measurement](const ByTurns::Run& run, const char* counter) {
      const auto& counters = run.measured.at(measurement);
      const auto found = counters.find(counter);
      return found == counters.end() ? 0 : found->second;
    };
    const std::string p = prefix;
    put(p + "_frame_to_previous",
        median([&](const auto& r) { return of(r.current, "frame_mean_ms") / of(r.previous, "frame_mean_ms"); }), true);
    put(p + "_frame_mean_ms", median([&](const auto& r) { return of(r.current, "frame_mean_ms"); }), false);
    put("previous_" + p + "_frame_mean_ms", median([&](const auto& r) { return of(r.previous, "frame_mean_ms"); }),
        false);
    put(p + "_update_p99_ms", median([&](const auto& r) { return of(r.current, "update_p99_ms"); }), true);
    put("previous_" + p + "_update_p99_ms", median([&](const auto& r) { return of(r.previous, "update_p99_ms"); }),
        true);
    put(p + "_sdl_calls_mean", median([&](const auto& r) { return of(r.current, "sdl_calls_mean"); }), false);
    put(p + "_sdl_calls", median([&](const auto& r) { return of(r.current, "sdl_calls"); }), false);
    // A bench from before `sdl_calls_mean` gives only the most in a frame.
    put("previous_" + p + "_sdl_calls", median([&](const auto& r) { return of(r.previous, "sdl_calls"); }), false);
  }
  put("rss_peak_mb", median([](const auto& r) { return r.current.peakResidentMb; }), true);
  put("previous_rss_peak_mb", median([](const auto& r) { return r.previous.peakResidentMb; }), true);
  put("rss_peak_to_previous_mb",
      median([](const auto& r) { return r.current.peakResidentMb - r.previous.peakResidentMb; }), true);
  state.counters["rounds"] = static_cast<double>(played.size());
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  CLI::App cli("Measures the game's frames, start and memory. Google Benchmark's own options pass through.", "bench");
  int games = bench::kGames;
  cli.add_option("--games", games, "How many games each Games measurement plays")->check(CLI::Range(10, 100'000));
  cli.add_option("--memory-every", bench::memoryEvery, "Write memory to the standard error every so many games")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--growth-from", bench::growthFrom, "The game after which the Games measurements count growth")
      ->check(CLI::PositiveNumber);
  std::filesystem::path previous;
  int rounds = 10;
  cli.add_option("--previous", previous,
                 "An earlier build's bench, whose welcome view and drops are measured by turns with this one's "
                 "(the ByTurns measurement)")
      ->check(CLI::ExistingFile);
  cli.add_option("--rounds", rounds, "How many rounds ByTurns runs")->check(CLI::Range(1, 1000));
  cli.allow_extras();
  CLI11_PARSE(cli, argc, argv);
  std::vector<std::string> passed = cli.remaining_for_passthrough();
  passed.insert(passed.begin(), argv[0]);
  std::vector<char*> arguments;
  for (std::string& argument : passed) arguments.push_back(argument.data());
  int count = static_cast<int>(arguments.size());

  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  for (const auto& [name, mode] : {std::pair{"Games/rounds", "iq85"}, std::pair{"Games/cases", "CLASSIC"}}) {
    benchmark::RegisterBenchmark(name, bench::Games, mode)
        ->Iterations(games)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  if (!previous.empty()) {
    benchmark::RegisterBenchmark("ByTurns", bench::AgainstPrevious, std::filesystem::absolute(previous), rounds)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  playtest::ErrorLog log(/*verbose=*/false);
  bench::errors = &log;
  // Google Benchmark's context gives the load average when the run begins; the end's tells whether it stayed so.
  benchmark::AddCustomContext("machine", bench::MachineName());
  benchmark::AddCustomContext("games", std::to_string(games));
  benchmark::AddCustomContext("growth_from", std::to_string(bench::growthFrom));
  if (!previous.empty()) benchmark::AddCustomContext("previous", std::filesystem::absolute(previous).string());
  benchmark::RunSpecifiedBenchmarks();
  fmt::print(stderr, "Load average over the last minute, at the end: {:.2f}\n", bench::LoadAverage());
  benchmark::Shutdown();
  return bench::failed ? 1 : 0;
}
