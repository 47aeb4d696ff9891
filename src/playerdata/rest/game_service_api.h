#pragma once

#include <optional>
#include <string>

#include "playerdata/rest/rest_api.h"

namespace kivra {

/// The client of the maker's game service, which lists promoted games and knows the player's country.
class GameServiceAPI {
 public:
  /// `path` begins with "/". Fails as `RestAPI::GET` does.
  template <class T>
  static Task<std::optional<T>> Get(const std::string& path) {
    return RestAPI::GET<T>(Url() + path);
  }

 private:
  /// The profile's address at first use; a later change of profile does not move it.
  static const std::string& Url();

  inline static AppLocal<std::optional<std::string>> url;
};

}  // namespace kivra
