#include "engine/platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

/// Addresses come from servers too, and other schemes could open a local file or start a program.
constexpr std::array<std::string_view, 5> kOpenableSchemes{"http", "https", "mailto", "market", "itms-apps"};

AppLocal<PlatformKind> platformKind;
AppLocal<bool> developmentBuild;
AppLocal<std::vector<std::string>> openedUrls;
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

}  // namespace

PlatformKind Platform::Kind() { return *platformKind; }

void Platform::SetKind(PlatformKind kind) { *platformKind = kind; }

bool Platform::IsDevelopmentBuild() { return *developmentBuild; }

void Platform::SetDevelopmentBuild(bool development) { *developmentBuild = development; }

bool Platform::OpenUrl(std::string_view url) {
  if (!MayOpen(url)) {
    Log::Warning("Not a web, mail or store address, so not opened: {}", Strings::PercentEncode(url, ":/?&="));
    return false;
  }
  const std::string page = PageToOpen(url);
  if (IsStepped()) {
    openedUrls->push_back(page);
    return true;
  }
  // SDL passes the address to the desktop's opener as one argument; no shell reads it.
  if (SDL_OpenURL(Http::Resolve(page).c_str()) == 0) return true;
  Log::Warning("Cannot open {}: {}", page, SDL_GetError());
  return false;
}

const std::vector<std::string>& Platform::OpenedUrls() { return *openedUrls; }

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
