/*
 * Decides by scheme whether an address named by a promotion may be opened, and passes on only
 * those that pass. Both open functions share `Open` and differ in the check they hand it.
 */
#include "social/promotion/promotion_links.h"

#include "core/links.h"
#include "engine/net/url.h"
#include "engine/prelude.h"
#include "engine/text/strings.h"

namespace kivra::PromotionLinks {
namespace {

Task<bool> Open(std::string_view url, bool allowed) {
  if (allowed) return Links::Open(std::string(url));
  // Escaped, so that whatever the server sent cannot forge lines of the log.
  Log::Warning("A promotion asked to open {}, which is not a web or store page", Strings::PercentEncode(url, ":/?&="));
  Links::TellCannotOpen();
  // An already resolved task, so callers can await a refusal just as they await a real opening.
  const TaskSource<bool> refused;
  refused.Resolve(false);
  return refused.GetTask();
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  if (Strings::HasControlCharacters(url)) return false;
  const Url parts = Url::Parse(url);
  return (parts.scheme == "http" || parts.scheme == "https") && !parts.host.empty();
}

bool IsStoreOrWebAddress(std::string_view url) {
  if (IsWebAddress(url)) return true;
  const std::string scheme = Url::Parse(url).scheme;
  // Asked again because a false from `IsWebAddress` does not say why it refused. No host is
  // required here, unlike for web addresses.
  return !Strings::HasControlCharacters(url) && (scheme == "market" || scheme == "itms-apps");
}

Task<bool> OpenWebPage(std::string_view url) { return Open(url, IsWebAddress(url)); }

Task<bool> OpenStorePage(std::string_view url) { return Open(url, IsStoreOrWebAddress(url)); }

}  // namespace kivra::PromotionLinks
