/*
 * Looks up a term, fills in its parameters and writes the result to the text beside it. Changes of
 * term, parameter or language all end in `Show`, which builds the string afresh from the stored
 * term and parameters.
 */
#include "engine/widgets/localized_text.h"

#include "engine/render/text.h"
#include "engine/scene/node.h"
#include "engine/screens/localization.h"

namespace engine {
namespace {

/// In one pass, so that braces within a value stay as they are.
std::string Substitute(std::string_view text, const std::map<std::string, std::string>& parameters) {
  std::string result;
  for (std::size_t close; (close = text.find('}')) != text.npos; text.remove_prefix(close + 1)) {
    // Pairs the closing brace with the nearest opening one before it. Names without a parameter
    // stay in braces: "Hi {name}, {x}" with only name set to Ann becomes "Hi Ann, {x}".
    const std::size_t open = text.rfind('{', close);
    const auto parameter =
        open == text.npos ? parameters.end() : parameters.find(std::string(text.substr(open + 1, close - open - 1)));
    if (parameter == parameters.end()) {
      result += text.substr(0, close + 1);
    } else {
      result.append(text.substr(0, open)).append(parameter->second);
    }
  }
  return result.append(text);
}

}  // namespace

void LocalizedText::SetTerm(std::string newTerm) {
  term = std::move(newTerm);
  Show();
}

void LocalizedText::SetParameter(const std::string& name, std::string value) {
  parameters[name] = std::move(value);
  Show();
}

void LocalizedText::OnCreate() {
  Localization::Changed().Connect(this, &LocalizedText::Show);
  if (!term.empty()) Show();
}

void LocalizedText::Show() {
  const Ref<Text> text = node->Get<Text>();
  if (!text || !IsEnabled()) return;
  const std::optional<std::string> translation = Localization::Translate(term, /*fixRightToLeft=*/false);
  const std::string filled = Substitute(translation.value_or(term), parameters);
  // Reordering waits until the values are in, since it has to cover the whole line.
  text->SetText(translation && Localization::IsRightToLeft() ? Localization::InDrawingOrder(filled) : filled);
}

}  // namespace engine
