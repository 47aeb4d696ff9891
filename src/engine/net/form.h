#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The fields of a URL-encoded form or a query, in order. A name may repeat.
struct Form {
  /// Reads "a=1&b=x+y".
  static Form Parse(std::string_view encoded);
  std::string Encode() const;

  void Add(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }
  /// The first value of that name.
  std::optional<std::string> Find(std::string_view name) const;
  bool operator==(const Form&) const = default;

  std::vector<std::pair<std::string, std::string>> fields;
};

}  // namespace engine
