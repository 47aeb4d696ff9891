#include "engine/net/form.h"

#include "engine/text/strings.h"

namespace engine {

Form Form::Parse(std::string_view encoded) {
  Form form;
  for (const std::string& field : Strings::Split(Strings::Replace(encoded, "+", " "), '&')) {
    if (field.empty()) continue;
    const std::size_t equals = field.find('=');
    form.Add(Strings::PercentDecode(field.substr(0, equals)),
             equals == field.npos ? "" : Strings::PercentDecode(field.substr(equals + 1)));
  }
  return form;
}

std::string Form::Encode() const {
  std::vector<std::string> encoded;
  for (const auto& [name, value] : fields) {
    encoded.push_back(Strings::PercentEncode(name) + "=" + Strings::PercentEncode(value));
  }
  return Strings::Join(encoded, "&");
}

std::optional<std::string> Form::Find(std::string_view name) const {
  for (const auto& [fieldName, value] : fields) {
    if (fieldName == name) return value;
  }
  return std::nullopt;
}

}  // namespace engine
