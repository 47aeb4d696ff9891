/*
 * Opens addresses through the platform and reads the query part of one. LinkUrl::Open goes to
 * Links::Open, which awaits the platform and, on failure, calls the showCannotOpen hook if one is
 * set.
 */
#include "core/links.h"

#include "engine/platform/platform.h"
#include "engine/text/strings.h"

namespace kivra {
namespace {

std::string_view QueryOf(std::string_view uri) {
  // The fragment is cut off first, so a '?' behind the '#' starts no query.
  const std::string_view address = uri.substr(0, uri.find('#'));
  const std::size_t start = address.find_first_not_of('?', address.find('?'));
  return start == std::string_view::npos ? std::string_view() : address.substr(start);
}

}  // namespace

Task<bool> LinkUrl::Open() const { return Links::Open(url); }

Task<bool> Links::Open(std::string url) {
  const bool opened = co_await Platform::OpenUrl(url);
  if (!opened) TellCannotOpen();
  co_return opened;
}

void Links::TellCannotOpen() {
  if (*showCannotOpen) (*showCannotOpen)();
}

OrderedMap<std::string, std::string> UriExt::DecodeQueryParameters(std::string_view uri) {
  if (uri.empty()) throw std::invalid_argument("uri");

  OrderedMap<std::string, std::string> parameters;
  for (const std::string& piece : Strings::Split(Strings::Replace(QueryOf(uri), ";", "&"), '&')) {
    std::vector<std::string> parts = Strings::Split(piece, '=');
    std::erase(parts, "");
    if (parts.empty()) continue;

    // Only the first part is the name: "k=a=b" gives k the value "a=b", and a bare "k" gives it an
    // empty one.
    const std::string value = Strings::Join({parts.begin() + 1, parts.end()}, "=");
    const std::string* earlier = parameters.Find(parts.front());
    parameters[parts.front()] = earlier ? *earlier + "," + value : value;
  }
  return parameters;
}

}  // namespace kivra
