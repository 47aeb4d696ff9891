#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http.h"
#include "engine/prelude.h"

namespace kivra {

/// A name or value in a request: text, a number, flag, enumeration, list or record. `nullptr` is an absent one.
struct RequestValue {
  RequestValue() = default;
  template <class T>
  RequestValue(const T& value) {
    if constexpr (std::convertible_to<T, Json>) {
      json = value;
    } else {
      json = Archive::Write(value);
    }
  }

  Json json;
};

/// Names and values in turn: `{"score", 10, "name", playerName}`. A last name without a value is ignored.
using RequestPairs = std::vector<RequestValue>;
using RequestMap = OrderedMap<std::string, RequestValue>;

/// Builds what REST requests carry. A bad name or value is logged and gives an empty result; nothing throws.
class WebRequestBuilder {
 public:
  /// The key of `BuilFormWithEncrypt`.
  inline static AppLocal<std::string> xxteaKey;

  /// `url`, "?" (also without pairs) and the percent-encoded pairs.
  static std::string ParseQueries(std::string_view url, const RequestPairs& queries = {});
  static HttpRequest Get(std::string_view url, const RequestPairs& queries = {});
  static HttpRequest Post(std::string_view url, const Form& form, const RequestPairs& queries = {});

  /// The text of a form field: text as it is, anything else as compact JSON. Nothing for an absent value.
  static std::optional<std::string> TrySerialize(const RequestValue& value);

  static Form BuilForm(const RequestPairs& data);
  template <std::same_as<RequestMap> Map>
  static Form BuilForm(const Map& dict) {
    return FormOfMap(dict);
  }
  /// Skips a pair whose name is not text or was used before.
  static RequestMap ToDict(const RequestPairs& data);
  /// One JSON object, in ASCII, whose values are all strings.
  static std::string ToJsonString(const RequestPairs& datas);

  /// "data": `ToJsonString(datas)` under XXTEA, in Base64; and "enc": 1.
  static Form BuilFormWithEncryptByKey(std::string_view xxteakey, const RequestPairs& datas);
  static Form BuilFormWithEncrypt(const RequestPairs& datas);

 private:
  static Form FormOfMap(const RequestMap& dict);
};

}  // namespace kivra
