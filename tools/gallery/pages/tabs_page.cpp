/*
 * Demonstrates swiped pages, tabs and a navigation that starts in a dialog and ends at one card
 * far down a scrolled tab. The dialog's trigger holds a navigation id and a button. On the
 * receiving side a listener on the SHOP tab opens it, and the scroll handler and focus items
 * inside bring the card into view. The two sides meet through names alone, so the names of the tab
 * and the card have to agree with the navigation content.
 */
#include "gallery/gallery.h"
#include "ui/base_popup.h"
#include "ui/navigation_listeners.h"
#include "ui/scene/widget_templates.h"

namespace gallery {
namespace {

using namespace kit;

/// Of the sample content. It sends "GoToTabSHOP" and then "FocusGift".
constexpr int kNavigation = 2303;

// Twelve cards of 130 come to 1560 even without gaps, more than the section's height of 760, so
// the column has to scroll. The eight cards above the gift take 1040, which keeps it out of sight
// until the navigation runs.
constexpr int kShelves = 12;
constexpr int kShelfWithTheGift = 9;

// `index` counts from 0. The pager's pages are filled here too, as `UIPages` can be passed as a
// `UITab`.
void FillPanel(kivra::UITab& tabs, int index, const char* icon, std::string text) {
  Node& panel = *tabs.TabItem(index)->tabContent->node;
  Node& card = AddCard(panel, "Card", {{}, panel.Size() - Vec2(12, 0)});
  AddIcon(card, "Icon", Art(icon), {{0, 60}, Vec2(220)});
  AddBody(card, std::move(text), {{0, -120}, {820, 100}});
}

void AddShelves(Node& panel) {
  ScrollView& scroll = AddScrollColumn(panel, "Shelves", {{}, panel.Size()}, 14);
  scroll.node->Add<NavigationScrollHandler>();
  for (int shelf = 1; shelf <= kShelves; ++shelf) {
    const bool hasGift = shelf == kShelfWithTheGift;
    Node& card = AddCard(*scroll.content, hasGift ? "Gift" : "Shelf", {{}, {940, 130}});
    AddIcon(card, "Icon", Art(hasGift ? "icon_gift" : "icon_coin"), {{84, 0}, Vec2(88), Anchor::kLeft});
    AlignLeft(AddHeading(card, hasGift ? "Here is the gift" : Format("Shelf {}", shelf), {{50, 0}, {720, 70}}, 46));
    // Each card can be focused under its node name. Eleven share the name "Shelf", and just one is
    // called "Gift", so "FocusGift" has a single target.
    card.Add<NavigationScrollFocusItem>().BindByName();
  }
}

void AddShop(Node& section) {
  kivra::UITab& tabs = AddTabs(section, "Tabs", {"HOME", "SHOP"}, {{}, section.Size()});
  FillPanel(tabs, 0, "icon_crown", "A gift waits far down in the shop.");
  const Ref<kivra::UITabItem> shop = tabs.TabItem("SHOP");
  AddShelves(*shop->tabContent->node);
  // The listener sits on the tab item's own node, not on its content, and is given the item that
  // it has to open.
  auto& listener = shop->node->Add<NavigationTabItem>();
  listener.BindByName();
  listener.tabItem = shop;
}

void AddPager(Node& section) {
  kivra::UIPages& pages = AddPages(section, "Pager", {"COINS", "GEMS", "KEYS"}, {{}, section.Size()});
  FillPanel(pages, 0, "icon_coin", "Swipe to the left for the gems.");
  FillPanel(pages, 1, "icon_gem", "Swipe either way.");
  FillPanel(pages, 2, "icon_key", "The last page.");
}

void BuildHint(Node& root) {
  const Dialog dialog = MakeDialog(root, "A GIFT", {880, 560});
  AddBody(dialog.panel, "This button closes the dialog, opens the shop and scrolls to the gift.",
          {{0, 20}, {760, 160}});
  // No click handler is connected here: the trigger is given the button and the id, and does the
  // rest.
  auto& trigger = root.Add<UINavigationTrigger>();
  trigger.navigationId = kNavigation;
  trigger.navigationButton = AddButton(dialog.panel, "Go", {"TAKE ME THERE"}, {{0, -160}, {560, 130}});
}

void Build(Node& body) {
  Popups::Register("Hint", BuildHint);
  // The first section takes 0 to 680 from the top and the second starts at 710, which leaves a gap
  // of 30.
  body.Build("Sections", [](Node& root) {
    AddPager(AddSection(root.Stretch(), "Pages", 0, 680));
    AddShop(AddSection(root, "Tabs", 710, 760));
  });
  AddActions(body, {{"FIND THE GIFT", [] { kivra::BasePopup::Show("Hint"); }}});
}

void Play(const Tour& tour) {
  tour.Drag({860, 1350}, {260, 1350});
  // A short wait, so that the picture catches the pages while they still move.
  tour.StepSeconds(0.05);
  tour.Shoot("sliding");
  // This text is on the second page, so the swipe has turned the pager. The next one is on the
  // HOME tab, so the swipe has left the tabs below alone.
  tour.ExpectText("either way");
  tour.ExpectText("far down");
  tour.TapButton("FIND THE GIFT");
  tour.StepSeconds(0.5);
  tour.TapButton("Go");
  tour.StepSeconds(1.2);
  tour.ExpectText("Here is the gift");
  tour.Shoot("navigated");
}

const Entry kPage({"tabs", "Pages, tabs, navigation", Build, Play});

}  // namespace
}  // namespace gallery
