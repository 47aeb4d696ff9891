/*
 * Shows a language picker and, below it, a local web view. The languages are put into the global
 * config first, then a scroller gets a column and a row template to work with. Choosing takes two
 * steps, a tap on a row and then Confirm, and a toast names the new language once the change is
 * announced. The tour goes through both steps and then asks the web view for its dimensions.
 */
#include "engine/screens/localization.h"
#include "gallery/gallery.h"
#include "local/web/local_web_view.h"
#include "ui/scene/notices.h"
#include "ui/widgets/language_list.h"
#include "ui/widgets/web_view_communication.h"

namespace gallery {
namespace {

using namespace kit;

// Builds the template for one row. The name is left empty here, and the highlight is a node of its
// own, so it can be shown and hidden as a whole. The height of 120 is also used in kListHeight, so
// change both together.
void BuildLanguageRow(Node& root) {
  root.SetSize({930, 120}).Add<Image>(Art("card"));
  auto& row = root.Add<UILanguageButton>();
  row.button = MakeButton(root);
  row.nameText = AlignLeft(AddBody(root, "", {{-50, 0}, {740, 70}}, 44));
  row.highlightNode = root.AddChild("Highlight").Stretch();
  row.highlightNode->Add<Image>(Art("rounded_outline"), kGoldLight);
  AddIcon(*row.highlightNode, "Check", Art("glyph_check"), {{-70, 0}, Vec2(64), Anchor::kRight}, kGoldLight);
}

void AddLanguages(Node& section) {
  // Each pair is the English name and the language's own name. Rows show the second, as the tour
  // finds "Español", while the toast says "Spanish".
  kivra::GlobalConfig::Require().languages = {{"German", "Deutsch"},
                                              {"English", "English"},
                                              {"Spanish", "Español"},
                                              {"French", "Français"},
                                              {"Polish", "Polski"}};
  constexpr float kRowGap = 12;
  // Whole rows only: a row cut by the edge loses its accents and descenders.
  constexpr float kShownRows = 4;
  // The last row needs no gap below it: 4 * (120 + 12) - 12 = 516. With five languages, one row is
  // reached by scrolling.
  constexpr float kListHeight = kShownRows * (120 + kRowGap) - kRowGap;
  auto& scroller = section.Add<kivra::UILanguageScroller>();
  scroller.scrollRect = AddScrollColumn(
      section, "Languages", {{0, -kListHeight / 2}, {section.Size().x, kListHeight}, Anchor::kTop}, kRowGap);
  Template("Language", BuildLanguageRow).Instantiate(scroller.scrollRect->content);
  AddButton(section, "Confirm", {"CONFIRM"}, {{0, 68}, {480, 124}, Anchor::kBottom})
      .onClick.Connect(&scroller, &kivra::UILanguageScroller::Confirm);
  Localization::Changed().Connect(section, [] { ShowToast("The language is now " + Localization::Language() + "."); });
}

void Build(Node& body) {
  // As high as four rows and the button under them need.
  AddLanguages(AddSection(body, "Languages", 0, 770));
  Node& browser = AddSection(body, "A stand-in for a web view", 786, 834);
  browser.Add<WebViewCommunication>().webViewPrefab = browser.Add<local::LocalWebView>();
}

void Play(const Tour& tour) {
  tour.Tap(tour.FindText("Español")->node);
  tour.TapButton("Confirm");
  tour.ExpectText("now Spanish");
  tour.TapButton("Get Dimensions");
  // Matches the whole text, so it holds only on a screen of 1080 by 1920.
  tour.ExpectText(R"({ "width": "1080", "height": "1920" })");
  tour.StepSeconds(3);
  tour.Shoot("changed");
}

const Entry kPage({"language", "Languages, web view", Build, Play});

}  // namespace
}  // namespace gallery
