#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/driver.h"
#include "engine/prelude.h"
#include "engine/storage/temporary_folder.h"

/// A fresh application in stepped mode on a temporary data folder. A logged error that the test does not take with
/// `TakeError` fails it. Set QUENDEL_TEST_LOG to see the log.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  /// Change `options` in a derived fixture's constructor, or before a restart.
  void SetUp() override { Start(); }
  void TearDown() override;

  virtual void Start() { app.emplace(options); }
  /// A clean quit, then a new application on the same data folder and the same calendar.
  void Restart();
  /// The same after an end without warning.
  void KillAndRestart();

  void Frames(int count = 1);
  /// Sixty frames to the second.
  void Seconds(double seconds);
  /// Steps until `done` holds; false when it has not after `limitSeconds`.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double limitSeconds = 30);

  /// Whether errors that contain `text` were logged. They count as expected from then on.
  [[nodiscard]] bool TakeError(std::string_view text);
  /// Every error logged so far, which all count as expected from then on.
  std::vector<std::string> TakeErrors();
  /// How many lines of any level contain `text`.
  int CountLogged(std::string_view text);
  /// Every line logged so far, of any level.
  std::vector<std::string> Logged();

  AppOptions options;
  std::optional<Application> app;
  Driver driver;

 private:
  TemporaryFolder temporaryFolder;
  std::mutex logMutex;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
};
