#pragma once

#include <string>
#include <string_view>

// An offer token lets its holder claim a player's rewards, so no log may show one whole.

namespace kivra {

/// The first 20 characters and "...".
std::string ShortenToken(std::string_view token);

/// `text` with its tokens shortened: whatever follows "pocket_params" in a link, a parameter list or JSON, however
/// often it was percent-encoded, and anything else that looks like a JSON Web Token.
std::string ShortenTokensIn(std::string_view text);

}  // namespace kivra
