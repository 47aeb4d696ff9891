/*
 * Splits an address into scheme, host and rest by taking each part off the front of the text in
 * turn, and tells by the host whether it is this machine.
 */
#include "engine/net/url.h"

#include "engine/text/utf8.h"

namespace engine {

Url Url::Parse(std::string_view text) {
  Url url;
  if (const std::size_t colon = text.find_first_of(":/?#"); colon != text.npos && text[colon] == ':') {
    url.scheme = Utf8::ToLower(text.substr(0, colon));
    text.remove_prefix(colon + 1);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    std::string_view authority = text.substr(0, text.find_first_of("/?#"));
    text.remove_prefix(authority.size());
    if (const std::size_t at = authority.rfind('@'); at != authority.npos) authority.remove_prefix(at + 1);
    // `[::1]:80` is cut at its last colon to `[::1]`; a bare `[::1]` stays whole.
    url.host = Utf8::ToLower(authority.substr(0, authority.ends_with(']') ? authority.npos : authority.rfind(':')));
  }
  url.rest = text;
  return url;
}

bool Url::IsLoopback() const {
  // Keeps a name such as `127.example.com` from passing as loopback.
  const bool numeric = host.find_first_not_of("0123456789.") == host.npos;
  return host == "localhost" || host == "[::1]" || (numeric && host.starts_with("127."));
}

}  // namespace engine
