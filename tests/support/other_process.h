#pragma once

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/time/calendar.h"

/// A game that runs in a child process, forked while no game runs here, until the parent has it play from the
/// parent's time on the one clock of all devices: another device, playing at the same moment as this one. It answers
/// what went wrong there, as text, or nothing.
class OtherProcess {
 public:
  explicit OtherProcess(const std::function<std::string(engine::DateTime)>& play) {
    if (pipe(go) != 0 || pipe(told) != 0) throw std::runtime_error("no pipe");
    child = fork();
    if (child == 0) {
      close(go[1]);
      close(told[0]);
      std::int64_t now = 0;
      if (read(go[0], &now, sizeof now) != sizeof now) _exit(1);
      // A sitting that hangs must not hang the suite.
      alarm(120);
      std::string trouble;
      try {
        trouble = play(engine::DateTime::FromUnixMilliseconds(now));
      } catch (const std::exception& error) {
        trouble = fmt::format("  it threw: {}\n", error.what());
      }
      for (std::size_t written = 0; written < trouble.size();) {
        const ssize_t count = write(told[1], trouble.data() + written, trouble.size() - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
      }
      _exit(0);
    }
    close(go[0]);
    close(told[1]);
  }
  OtherProcess(const OtherProcess&) = delete;
  ~OtherProcess() {
    if (child > 0) static_cast<void>(Finish(false));
  }

  /// Lets the sitting play to its end from `now`, and answers what it told.
  std::string Play(engine::DateTime now) { return Finish(true, now.UnixMilliseconds()); }

 private:
  std::string Finish(bool play, std::int64_t now = 0) {
    // A later child holds this one's end of the pipe too, so a sitting that is not played is ended at once.
    if (!play) kill(child, SIGKILL);
    if (play && write(go[1], &now, sizeof now) != sizeof now) return "  the other process could not be started\n";
    close(go[1]);
    std::string trouble;
    char buffer[4096];
    for (ssize_t count; (count = read(told[0], buffer, sizeof buffer)) > 0;) trouble.append(buffer, count);
    close(told[0]);
    int status = 0;
    waitpid(std::exchange(child, 0), &status, 0);
    if (play && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      trouble += fmt::format("  the other process ended badly ({})\n", status);
    }
    return trouble;
  }

  pid_t child = 0;
  int go[2] = {-1, -1};
  int told[2] = {-1, -1};
};
