/*
 * Checks which addresses Platform::OpenUrl accepts and how the Task it returns reports success or
 * failure. The first test reads its answers without stepping a frame, so those tasks must be done
 * on return; accepted addresses then turn up in OpenedUrls. The second runs a real script from a
 * temporary PATH, steps frames until the task is done, and compares the answer, the script's
 * argument and the log. There OpenedUrls stays empty.
 */
#include "engine/platform/platform.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/storage/files.h"
#include "support/engine_test.h"

namespace {

using OpeningAddresses = EngineTest;

// Result is read only once the task is done, so an unfinished task fails the expectation and
// counts as false.
bool Answer(const Task<bool>& opening) {
  EXPECT_TRUE(opening.IsDone());
  return opening.IsDone() && opening.Result();
}

TEST_F(OpeningAddresses, TakesOnlyWebMailAndStoreAddresses) {
  // A scheme in capitals is accepted, and the list comes back unchanged and in order, shell
  // characters included.
  const std::vector<std::string> allowed{"HTTPS://example.test/?a=$(b)", "mailto:a@example.test", "market://details"};
  for (const std::string& url : allowed) EXPECT_TRUE(Answer(Platform::OpenUrl(url)));
  for (const char* url : {"", "file:///etc/passwd", "/bin/sh", "--help", "javascript:1", "http://a.test/\nb"}) {
    EXPECT_FALSE(Answer(Platform::OpenUrl(url))) << url;
  }
  EXPECT_EQ(Platform::OpenedUrls(), allowed);
}

/// Puts a stand-in for xdg-open, or none, alone on the PATH.
class OnADesktop : public OpeningAddresses {
 protected:
  // The old PATH is copied before SetUp replaces it, and the destructor puts it back even when an
  // assertion ends the test early.
  OnADesktop() : path(std::getenv("PATH")) {}
  ~OnADesktop() override { setenv("PATH", path.c_str(), 1); }

  void InstallOpener(std::string_view body) {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened\"\n" << body << "\n";
    // Closed before use: this writes out the buffered text, and Linux refuses to run a file still
    // open for writing.
    script.close();
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  }

  void SetUp() override {
    OpeningAddresses::SetUp();
    std::filesystem::create_directories(bin);
    setenv("PATH", bin.c_str(), 1);
    Platform::UseDesktopOpenerWhenStepped(true);
  }

  const std::string path;
  const std::filesystem::path bin = options.dataFolder / "bin";
};

// The player is told from the answer, so a desktop that cannot open the page must say so, and the log says why.
TEST_F(OnADesktop, AnswersAsItsOpenerDoes) {
  const std::string url = "https://example.test/?q=$(touch x)&r=`y` z";
  const struct {
    const char* desktop;
    std::optional<std::string> opener;
    bool opened;
    std::string why;
  } cases[] = {
      {"without xdg-open", std::nullopt, false, "this desktop has no xdg-open on its PATH"},
      {"with a browser", "exit 0", true, {}},
      {"without a browser", "exit 3", false, "xdg-open found no program to open it with"},
      {"with a browser that fails", "exit 4", false, "the program that xdg-open chose could not open it"},
      {"with a browser that xdg-open waits for", "exec /bin/sleep 5", true, {}},
      {"whose xdg-open is killed", "kill -9 $$", false, "xdg-open was ended by signal 9"},
  };
  int loggedFailures = 0;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.desktop);
    std::filesystem::remove(bin / "xdg-open");
    // Without this, the argument left by an earlier case could satisfy the comparison below.
    std::filesystem::remove(bin / "opened");
    if (each.opener) InstallOpener(*each.opener);

    const Task<bool> opening = Platform::OpenUrl(url);
    // The opener runs in real time: give it some between frames.
    for (int frame = 0; frame < 600 && !opening.IsDone(); ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Frames();
    }
    ASSERT_TRUE(opening.IsDone());
    EXPECT_EQ(opening.Result(), each.opened);
    if (each.opener) EXPECT_EQ(Files::Read(bin / "opened"), url) << "one argument, read by no shell";
    // The count runs over all cases so far, so only its growth belongs to this one: the first case
    // takes it from 0 to 1, the second leaves it at 1, which gives 1 - 1 = 0.
    const int failures = CountLogged("Cannot open " + url);
    EXPECT_EQ(failures - std::exchange(loggedFailures, failures), each.opened ? 0 : 1);
    if (!each.opened) EXPECT_EQ(CountLogged(fmt::format("Cannot open {}: {}", url, each.why)), 1);
  }
  EXPECT_TRUE(Platform::OpenedUrls().empty());
}

}  // namespace
