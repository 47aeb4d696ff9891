/*
 * Runs one application at a time under a test, and collects its log to judge the test by. The
 * constructor only prepares options and the log; the application comes with `Start`. The log
 * handler and the query methods share `lines` and `errors` under `logMutex`.
 */
#include "support/engine_test.h"

#include <cstdlib>
#include <utility>

EngineTest::EngineTest() {
  options.dataFolder = temporaryFolder.Path();
  options.version = "1.0.0";
  options.stepped = true;
  options.seed = 1;

  Log::Redirect([this, echo = std::getenv("QUENDEL_TEST_LOG") != nullptr](Log::Level level, std::string_view line) {
    const std::scoped_lock lock(logMutex);
    if (echo) fmt::print("{}: {}\n", EnumName(level), line);
    lines.emplace_back(line);
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
}

EngineTest::~EngineTest() {
  // The log handler uses this fixture's members, so the application must end while they and the
  // handler still exist.
  app.reset();
  Log::Redirect(nullptr);
}

void EngineTest::TearDown() {
  // Quitting comes before the check, so errors logged on the way out also fail the test.
  app.reset();
  for (const std::string& error : errors) ADD_FAILURE() << "Unexpected error: " << error;
}

void EngineTest::Restart() {
  // Carries the calendar over: a run that ended at noon is followed by one that starts at noon.
  if (app) options.steppedStart = Calendar::Now();
  app.reset();
  // Another run of the same seed would draw the same "unique" ids again.
  if (options.seed) ++*options.seed;
  Start();
}

void EngineTest::KillAndRestart() {
  app->Abandon();
  Restart();
}

void EngineTest::Frames(int count) { driver.Step(count); }

void EngineTest::Seconds(double seconds) { driver.StepSeconds(seconds); }

bool EngineTest::RunUntil(const std::function<bool()>& done, double limitSeconds) {
  return driver.StepUntil(done, limitSeconds);
}

bool EngineTest::TakeError(std::string_view text) {
  const std::scoped_lock lock(logMutex);
  // Removes every match at once, so a second call with the same text is false unless it was logged
  // again.
  return std::erase_if(errors, [&](const std::string& error) { return error.find(text) != std::string::npos; }) > 0;
}

std::vector<std::string> EngineTest::TakeErrors() {
  const std::scoped_lock lock(logMutex);
  return std::exchange(errors, {});
}

int EngineTest::CountLogged(std::string_view text) {
  const std::scoped_lock lock(logMutex);
  // Counts lines, not occurrences, and includes errors already taken, since those leave only
  // `errors`.
  return std::count_if(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> EngineTest::Logged() {
  const std::scoped_lock lock(logMutex);
  return lines;
}
