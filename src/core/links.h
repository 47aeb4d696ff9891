#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.h"

namespace kivra {

/// An address that opens in the player's browser.
struct LinkUrl {
  std::string url;

  void Open() const;
  void Fields(Archive& a) { a("url", url); }
};

namespace UriExt {

/// The values of a name that repeats are joined with ",". Percent escapes stay as they are.
/// Throws `std::invalid_argument` when there is no address at all.
OrderedMap<std::string, std::string> DecodeQueryParameters(std::string_view uri);

}  // namespace UriExt
}  // namespace kivra
