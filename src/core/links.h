#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.h"

namespace kivra {

/// An address that opens in the player's browser.
struct LinkUrl {
  std::string url;

  /// As `Links::Open`.
  Task<bool> Open() const;
  void Fields(Archive& a) { a("url", url); }
};

namespace Links {

/// Tells the player that an address they asked for cannot be opened. The game's look lives in a higher layer, so app/
/// sets this.
inline AppLocal<std::function<void()>> showCannotOpen;

/// Every address that the player asks for is opened here: a web or mail address in the browser, a store address in
/// the store. The task ends true once it is open; when it cannot be, the log says why and the player is told.
Task<bool> Open(std::string url);
/// Tells the player, for an address that the caller would not open and has logged why.
void TellCannotOpen();

}  // namespace Links

namespace UriExt {

/// The values of a name that repeats are joined with ",". Percent escapes stay as they are.
/// Throws `std::invalid_argument` when there is no address at all.
OrderedMap<std::string, std::string> DecodeQueryParameters(std::string_view uri);

}  // namespace UriExt
}  // namespace kivra
