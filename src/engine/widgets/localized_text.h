#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"

namespace engine {

/// Keeps the `Text` on its node showing a term in the current language, or the term itself when it has no translation.
/// While it is disabled it leaves the text alone.
class LocalizedText : public Component {
 public:
  explicit LocalizedText(std::string term = {}) : term(std::move(term)) {}

  const std::string& Term() const { return term; }
  void SetTerm(std::string newTerm);
  /// Stands in for "{name}" in the translation.
  void SetParameter(const std::string& name, std::string value);

  void OnCreate() override;

 private:
  void Show();

  std::string term;
  std::map<std::string, std::string> parameters;
};

}  // namespace engine
