#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The parts of an address. Nothing is decoded, and a part that is missing is empty.
struct Url {
  static Url Parse(std::string_view text);

  /// Whether the host is this machine.
  bool IsLoopback() const;

  // In lower case.
  std::string scheme;
  std::string host;
  /// The path, query and fragment.
  std::string rest;
};

}  // namespace engine
