#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/task.h"

namespace engine {

enum class PlatformKind { Android, IOS, Editor };

namespace Platform {

/// Whose rules the game follows where platforms differ. Linux acts as Android.
PlatformKind Kind();
void SetKind(PlatformKind kind);
/// Off in the game as shipped.
bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool development);

/// Hands a web, mail or store address to the desktop's opener, xdg-open; anything else is refused. The task ends true
/// once the opener has taken it, and false, with the reason in the log, when it was refused, there is no opener or the
/// opener found nothing to open it with. Stepped mode only records it.
Task<bool> OpenUrl(std::string_view url);
/// What `OpenUrl` has opened in stepped mode, oldest first.
const std::vector<std::string>& OpenedUrls();
/// Lets stepped mode hand addresses to the desktop's opener after all, so that a test can see how it answers.
void UseDesktopOpenerWhenStepped(bool use);
/// A desktop has no app store to open a store address in. With `pages` set, `OpenUrl` opens the page that it gives for
/// a store address instead; an empty answer opens the address as it is.
void SetStorePages(std::function<std::string(std::string_view storeUrl)> pages);

}  // namespace Platform

/// The desktop's clipboard; in stepped mode, one of the application's own.
namespace Clipboard {

std::string Get();
void Set(const std::string& text);

}  // namespace Clipboard
}  // namespace engine
