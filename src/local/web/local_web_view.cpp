/*
 * Builds a page of widgets from simple HTML. LoadHtml cuts the text into flat elements, with no
 * nesting, and adds a line or a button for those that it knows. Messages leave through onMessage
 * when a button is clicked, and come in through PostMessage, which writes to the paragraph that
 * LoadHtml remembered.
 */
#include "local/web/local_web_view.h"

#include "engine/render/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout_groups.h"

namespace local {
namespace {

constexpr Color kPaper = Color::Hex(0xF1F2FB);
constexpr Color kInk = Color::Hex(0x1B1450);
constexpr Color kButtonColor = Color::Hex(0x3F6FE0);
constexpr float kMargin = 40;
constexpr float kGap = 20;
constexpr Vec2 kButtonSize{520, 120};

/// A tag with the text that follows it.
struct Element {
  std::string_view tag;
  std::string_view text;

  std::string_view Name() const { return tag.substr(0, tag.find(' ')); }

  // Gives an empty string when the attribute is missing. The space before the name keeps ` id="`
  // from matching inside `data-id="`; only values in double quotes are found.
  std::string Attribute(std::string_view name) const {
    const std::string opening = Format(" {}=\"", name);
    const std::size_t at = tag.find(opening);
    if (at == tag.npos) return {};
    const std::string_view value = tag.substr(at + opening.size());
    return std::string(value.substr(0, value.find('"')));
  }
};

// For "<p>Hi</p>" the first element has the tag "p" and the text "Hi", the second the tag "/p" and
// no text. Closing tags are thus elements too, which LoadHtml passes over because no name matches.
// The views point into `html`, which must outlive them.
std::vector<Element> ElementsOf(std::string_view html) {
  std::vector<Element> elements;
  for (std::size_t open = html.find('<'); open != html.npos;) {
    const std::size_t close = html.find('>', open);
    // A tag that is never closed ends the reading; the elements before it are kept.
    if (close == html.npos) break;
    const std::size_t next = html.find('<', close);
    // Without a next tag `next` is npos, and substr cuts the oversized count down to the end of
    // the text.
    elements.push_back({html.substr(open + 1, close - open - 1), html.substr(close + 1, next - close - 1)});
    open = next;
  }
  return elements;
}

Sprite Rounded() { return Sprite("art/kit/rounded"); }

}  // namespace

Task<> LocalWebView::WaitUntilInitialized() { co_await NextFrame(); }

void LocalWebView::LoadHtml(const std::string& html) {
  if (page) page->Destroy();
  page = node->AddChild("Page").Stretch();
  page->Add<Image>(Rounded(), kPaper).raycastTarget = true;
  page->Add<ColumnLayout>(kGap);
  // The old text went with the old page, and the new page may have no such paragraph.
  response = nullptr;
  for (const Element& element : ElementsOf(html)) {
    // Only the text up to the next tag is shown: "<p>a<b>c</b></p>" gives a line with "a".
    if (element.Name() == "button") AddButton(element.text, element.Attribute("data-message"));
    if (element.Name() == "h1") AddLine(element.text, 60, Font::Title);
    if (element.Name() != "p") continue;
    Text& paragraph = AddLine(element.text, 36, Font::Body);
    if (element.Attribute("id") == "response") response = paragraph;
  }
}

void LocalWebView::PostMessage(const std::string& text) {
  // Without a response paragraph the message is dropped.
  if (response) response->SetText(text);
}

Text& LocalWebView::AddLine(std::string_view text, float fontSize, Font font) {
  Node& line = page->AddChild("Line").SetSize({node->Size().x - 2 * kMargin, 90});
  Text& label = line.Add<Text>(std::string(text), fontSize, font);
  label.color = kInk;
  // Text from the page is shown as it is, with no markup read from it.
  label.richText = false;
  return label;
}

void LocalWebView::AddButton(std::string_view label, std::string message) {
  Node& button = page->AddChild(std::string(label)).SetSize(kButtonSize);
  button.Add<Image>(Rounded(), kButtonColor);
  button.AddChild("Label").Stretch().Add<Text>(std::string(label), 40, Font::BodyBold);
  // The message is captured by value, since the parameter is gone by the time of the click.
  button.Add<Button>().onClick.Connect(this, [this, message] { onMessage.Raise(message); });
}

}  // namespace local
