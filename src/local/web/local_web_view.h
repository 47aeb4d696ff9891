#pragma once

#include <string>
#include <string_view>

#include "engine/render/text.h"
#include "sdk/web/web_view.h"

namespace local {

/// Stands in for a browser. It shows a page's headings, paragraphs and buttons one under the other, and runs no script:
/// a button posts its `data-message`, and what the game posts replaces the element with the id "response".
class LocalWebView final : public sdk::WebView {
 public:
  Task<> WaitUntilInitialized() override;
  void LoadHtml(const std::string& html) override;
  void PostMessage(const std::string& text) override;

 private:
  Text& AddLine(std::string_view text, float fontSize, Font font);
  void AddButton(std::string_view label, std::string message);

  Ref<Node> page;
  Ref<Text> response;
};

}  // namespace local
