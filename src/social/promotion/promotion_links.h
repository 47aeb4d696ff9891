#pragma once

#include <string_view>

namespace kivra::PromotionLinks {

/// An absolute http or https address with a host.
bool IsWebAddress(std::string_view url);
/// A web address, or a page of an application store.
bool IsStoreOrWebAddress(std::string_view url);

/// Promotion servers name the pages to open, so only web and store pages are followed; anything else is logged and
/// left alone. True when it was handed to the platform.
bool OpenWebPage(std::string_view url);
bool OpenStorePage(std::string_view url);

}  // namespace kivra::PromotionLinks
