/*
 * Turns names and values into query strings, forms, JSON text and encrypted forms. Values become
 * text through `TrySerialize`; where that gives nothing, a query carries an empty text, while a
 * form loses all its fields. The encrypted form is built in layers: pairs to a form, that form to
 * a JSON object, the object to encrypted text, which then becomes a field of a second form.
 */
#include "playerdata/rest/web_request_builder.h"

#include "core/config/global_config.h"
#include "core/xxtea.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "playerdata/rest/rest_api.h"

namespace kivra {
namespace {

/// Identifiers such as "g1:best" keep their colon in a query.
constexpr std::string_view kKeptInQueries = ":";

std::string TextOf(const RequestValue& value) { return WebRequestBuilder::TrySerialize(value).value_or(""); }

void LogFailure(const RequestValue& value) { Log::Warning("Failed To Serialize {}", TextOf(value)); }

/// The pairs as texts; nothing, after a log line, when one of them is bad.
std::optional<Form> SerializePairs(const RequestPairs& pairs) {
  Form form;
  // Comparing `i + 1` passes over a last name without a value and also holds for an empty list,
  // where `size() - 1` would wrap round.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    std::optional<std::string> text = WebRequestBuilder::TrySerialize(pairs[i + 1]);
    // A number may be a value but not a name, so {7, "a"} is refused. One refusal drops the pairs
    // already added as well, so that no half-filled form comes out.
    if (!pairs[i].json.IsString() || !text) {
      LogFailure(pairs[i + 1]);
      return std::nullopt;
    }
    form.Add(pairs[i].json.AsString(), std::move(*text));
  }
  if (GlobalConfig::LogRestApi()) {
    std::vector<std::string> texts;
    for (const RequestValue& element : pairs) texts.push_back(TextOf(element));
    RestAPI::LogRequest("BuilForm", Strings::Join(texts, " "));
  }
  return form;
}

/// Writes what lies beyond printable ASCII as escaped UTF-16 units, as the servers expect.
std::string EscapeToAscii(std::string_view json) {
  constexpr char32_t kFirstPaired = 0x10000;
  std::string ascii;
  for (const char32_t c : Utf8::Decode(json)) {
    // JSON's own syntax is ASCII, so whatever is escaped below lies inside a string, where such
    // escapes are allowed.
    if (c <= '~') {
      ascii += static_cast<char>(c);
    } else if (c < kFirstPaired) {
      ascii += fmt::format("\\u{:04x}", std::uint32_t{c});
    } else {
      const std::uint32_t bits = c - kFirstPaired;
      ascii += fmt::format("\\u{:04x}\\u{:04x}", 0xD800 + (bits >> 10), 0xDC00 + (bits & 0x3FF));
    }
  }
  return ascii;
}

}  // namespace

std::string WebRequestBuilder::ParseQueries(std::string_view url, const RequestPairs& queries) {
  // Names take the same way as values, so unlike in a form a number can be a name here, and a null
  // leaves its side of the "=" empty.
  const auto encode = [](const RequestValue& value) { return Strings::PercentEncode(TextOf(value), kKeptInQueries); };
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i + 1 < queries.size(); i += 2) {
    pairs.push_back(encode(queries[i]) + "=" + encode(queries[i + 1]));
  }
  return fmt::format("{}?{}", url, Strings::Join(pairs, "&"));
}

HttpRequest WebRequestBuilder::Get(std::string_view url, const RequestPairs& queries) {
  return HttpRequest::Get(ParseQueries(url, queries));
}

HttpRequest WebRequestBuilder::Post(std::string_view url, const Form& form, const RequestPairs& queries) {
  return HttpRequest::PostForm(ParseQueries(url, queries), form);
}

std::optional<std::string> WebRequestBuilder::TrySerialize(const RequestValue& value) {
  switch (value.json.GetKind()) {
    case Json::Kind::Null: return std::nullopt;
    case Json::Kind::String: return value.json.AsString();
    case Json::Kind::Double: return Strings::FromNumber(value.json.AsDouble());
    case Json::Kind::Array: return EscapeToAscii(value.json.Dump());
    default: return value.json.Dump();
  }
}

Form WebRequestBuilder::BuilForm(const RequestPairs& data) { return SerializePairs(data).value_or(Form{}); }

Form WebRequestBuilder::FormOfMap(const RequestMap& dict) {
  Form form;
  for (const auto& [name, value] : dict) {
    std::optional<std::string> text = TrySerialize(value);
    if (!text) {
      Log::Warning("Failed To Serialize ({0}, {1}", name, TextOf(value));
      return {};
    }
    form.Add(name, std::move(*text));
  }
  return form;
}

RequestMap WebRequestBuilder::ToDict(const RequestPairs& data) {
  RequestMap dict;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const Json& name = data[i].json;
    // The first use of a name wins: {"a", 1, "a", 2} keeps 1 and logs 2.
    if (name.IsString() && !dict.contains(name.AsString())) {
      dict[name.AsString()] = data[i + 1];
    } else {
      LogFailure(data[i + 1]);
    }
  }
  return dict;
}

std::string WebRequestBuilder::ToJsonString(const RequestPairs& datas) {
  Json::Map members;
  // A bad pair leaves the form without fields, and the result is then an empty object.
  for (const Form form = BuilForm(datas); const auto& [name, text] : form.fields) members[name] = text;
  return EscapeToAscii(Json(std::move(members)).Dump());
}

Form WebRequestBuilder::BuilFormWithEncryptByKey(std::string_view xxteakey, const RequestPairs& datas) {
  // The outer pairs are both good whatever `datas` holds, so a bad pair there still gives "data"
  // and "enc", with an empty object encrypted.
  return BuilForm({"data", Xxtea::EncryptToBase64(ToJsonString(datas), xxteakey), "enc", 1});
}

Form WebRequestBuilder::BuilFormWithEncrypt(const RequestPairs& datas) {
  return BuilFormWithEncryptByKey(*xxteaKey, datas);
}

}  // namespace kivra
