#pragma once

#include <string_view>

#include "engine/prelude.h"

namespace kivra::PromotionLinks {

/// An absolute http or https address with a host.
bool IsWebAddress(std::string_view url);
/// A web address, or a page of an application store.
bool IsStoreOrWebAddress(std::string_view url);

/// Promotion servers name the pages to open, so only web and store pages are followed; anything else is logged and
/// left alone. Either way the player is told when the page does not open, and the task ends true when it did.
Task<bool> OpenWebPage(std::string_view url);
Task<bool> OpenStorePage(std::string_view url);

}  // namespace kivra::PromotionLinks
