#include "engine/platform/platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/routines/fiber.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

/// Addresses come from servers too, and other schemes could open a local file or start a program.
constexpr std::array<std::string_view, 5> kOpenableSchemes{"http", "https", "mailto", "market", "itms-apps"};

AppLocal<PlatformKind> platformKind;
AppLocal<bool> developmentBuild;
AppLocal<std::vector<std::string>> openedUrls;
AppLocal<bool> desktopOpenerWhenStepped;
AppLocal<std::string> steppedClipboard;
AppLocal<std::function<std::string(std::string_view)>> storePages;

bool IsStepped() { return Application::Current().Options().stepped; }

bool MayOpen(std::string_view url) {
  return !Strings::HasControlCharacters(url) &&
         std::ranges::find(kOpenableSchemes, Url::Parse(url).scheme) != kOpenableSchemes.end();
}

bool IsStoreAddress(std::string_view url) {
  const std::string scheme = Url::Parse(url).scheme;
  return scheme == "market" || scheme == "itms-apps";
}

/// What a tap on `url` shows on this machine.
std::string PageToOpen(std::string_view url) {
  std::string page = *storePages && IsStoreAddress(url) ? (*storePages)(url) : std::string();
  return page.empty() ? std::string(url) : page;
}

/// xdg-open answers at once when nothing can open the address, but it may wait for a browser that it starts to be
/// closed: one still running after this long has opened it.
constexpr int kOpenerAnswerPolls = 30;
constexpr double kOpenerPollSeconds = 0.1;

std::string WhyOpenerFailed(int status) {
  if (WIFSIGNALED(status)) return fmt::format("xdg-open was ended by signal {}", WTERMSIG(status));
  switch (WEXITSTATUS(status)) {
    case 3: return "xdg-open found no program to open it with (is a web browser installed?)";
    case 4: return "the program that xdg-open chose could not open it";
    default: return fmt::format("xdg-open ended with status {}", WEXITSTATUS(status));
  }
}

/// Waits for the opener to end, so that it leaves no zombie, and answers for it.
Task<> WatchOpener(pid_t opener, std::string address, TaskSource<bool> answer) {
  int status = 0;
  pid_t ended = 0;
  for (int poll = 0; (ended = waitpid(opener, &status, WNOHANG)) == 0; ++poll) {
    if (poll == kOpenerAnswerPolls) answer.Resolve(true);
    co_await UnscaledSeconds(kOpenerPollSeconds);
  }
  // Without a status to go by (someone else reaped it), the opener had started at least.
  const bool opened = ended < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (!opened && !answer.IsDone()) Log::Warning("Cannot open {}: {}", address, WhyOpenerFailed(status));
  answer.Resolve(opened);
}

/// Runs the opener without a shell, so that nothing but it reads the address. The log gives the address as the opener
/// was given it, for the player to take to a browser.
void OpenOnDesktop(const std::string& page, const TaskSource<bool>& answer) {
  std::string address = Http::Resolve(page);
  std::array<char*, 3> arguments{const_cast<char*>("xdg-open"), address.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t opener = 0;
  const int failed = posix_spawnp(&opener, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed == 0) {
    WatchOpener(opener, address, answer);
    return;
  }
  Log::Warning("Cannot open {}: {}", address,
               failed == ENOENT ? "this desktop has no xdg-open on its PATH" : std::strerror(failed));
  answer.Resolve(false);
}

}  // namespace

PlatformKind Platform::Kind() { return *platformKind; }

void Platform::SetKind(PlatformKind kind) { *platformKind = kind; }

bool Platform::IsDevelopmentBuild() { return *developmentBuild; }

void Platform::SetDevelopmentBuild(bool development) { *developmentBuild = development; }

Task<bool> Platform::OpenUrl(std::string_view url) {
  const TaskSource<bool> answer;
  if (!MayOpen(url)) {
    Log::Warning("Not a web, mail or store address, so not opened: {}", Strings::PercentEncode(url, ":/?&="));
    answer.Resolve(false);
  } else if (IsStepped() && !*desktopOpenerWhenStepped) {
    openedUrls->push_back(PageToOpen(url));
    answer.Resolve(true);
  } else {
    OpenOnDesktop(PageToOpen(url), answer);
  }
  return answer.GetTask();
}

const std::vector<std::string>& Platform::OpenedUrls() { return *openedUrls; }

void Platform::UseDesktopOpenerWhenStepped(bool use) { *desktopOpenerWhenStepped = use; }

void Platform::SetStorePages(std::function<std::string(std::string_view)> pages) { *storePages = std::move(pages); }

std::string Clipboard::Get() {
  if (IsStepped()) return *steppedClipboard;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Clipboard::Set(const std::string& text) {
  if (IsStepped()) {
    *steppedClipboard = text;
  } else if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning("Cannot copy to the clipboard: {}", SDL_GetError());
  }
}

}  // namespace engine
