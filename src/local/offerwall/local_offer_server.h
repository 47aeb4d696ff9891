#pragma once

#include <memory>
#include <string>

#include "local/journal.h"

namespace local {

/// The offer service, as routes of the local server. It checks tokens' signatures and deciphers what it is sent.
/// Its settings are "StandIns/OfferServer.json".
class LocalOfferServer {
 public:
  static constexpr const char* kPath = "/offers";

  LocalOfferServer();

  /// The token that the offer wall would give that player.
  std::string IssueToken(const std::string& userId) const;
  /// A link that opens the game with `token`.
  static std::string LinkWith(const std::string& token);

  /// What was accepted, deciphered, by the last word of its endpoint.
  const Journal& Reports() const;

 private:
  struct Routes;
  std::shared_ptr<Routes> routes;
};

}  // namespace local
