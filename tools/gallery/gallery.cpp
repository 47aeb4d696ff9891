/*
 * Keeps the list of pages, builds the sections and button rows that they share, and gives a tour
 * its pictures and checks. An Entry adds its page to the list when it is constructed, and Pages
 * hands out that same list. Each picture of a tour is followed by a check of the scene's texts,
 * which throws when one shows too small.
 */
#include "gallery/gallery.h"

#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/text.h"

namespace gallery {
namespace {

/// The height of the text's letters on the reference screen.
float ShownFontSize(const Text& text) {
  const Rect world = text.node->WorldBounds();
  const float shownHeight =
      std::abs(Camera::Main().WorldToScreen(world.Max()).y - Camera::Main().WorldToScreen(world.min).y);
  // Scales the font by how large its node appears: size 40 in a node 100 high that shows 75 high
  // counts as 30, just enough to pass. The lower bound of 1 avoids dividing by zero for a node
  // without height.
  return text.FittedFontSize() * shownHeight / std::max(text.node->Size().y, 1.f);
}

/// Text that shrank or was scaled below the smallest size a player reads on a phone.
void ExpectReadable(std::string_view shot) {
  constexpr float kSmallestFontSize = 29.5f;
  for (const Ref<Text>& text : Scene::FindComponents<Text>()) {
    if (text->GetText().empty() || ShownFontSize(*text) >= kSmallestFontSize) continue;
    throw DriverError(Format("\"{}\" in {} shows at {:.0f} px in {}", text->GetText(), text->node->Path(),
                             ShownFontSize(*text), shot));
  }
}

std::vector<Page>& Registered() {
  // Built on first use, because entries in other source files may be constructed before this
  // file's own globals.
  static std::vector<Page> pages;
  return pages;
}

}  // namespace

Entry::Entry(Page page) {
  auto& pages = Registered();
  // Inserting before the first greater name keeps the list sorted; pages of equal name stay in the
  // order they came.
  const auto later = std::find_if(pages.begin(), pages.end(), [&](const Page& each) { return each.name > page.name; });
  pages.insert(later, std::move(page));
}

const std::vector<Page>& Pages() { return Registered(); }

void Tour::Shoot(std::string_view moment) const {
  const std::string name = moment.empty() ? pageName + ".png" : Format("{}-{}.png", pageName, moment);
  Screenshot::Save(folder / name);
  ExpectReadable(name);
}

void Tour::ExpectText(std::string_view part) const {
  if (StepUntil([&] { return static_cast<bool>(FindText(part)); })) return;
  Shoot("failed");
  throw DriverError(Format("The page \"{}\" never showed \"{}\"", pageName, part));
}

Node& AddSection(Node& body, std::string caption, float top, float height) {
  constexpr float kMargin = 24;
  Node& panel = kit::AddPanel(body, caption, {{0, -top - height / 2}, {kBodySize.x, height}, Anchor::kTop});
  kit::AlignLeft(kit::AddQuiet(panel, std::move(caption), {{0, -46}, {kBodySize.x - 96, 44}, Anchor::kTop}, 32));
  // For a height of 400 this leaves 952 by 298, with 24 pixels free below and the 78 of the header
  // above.
  const Vec2 rest{kBodySize.x - 2 * kMargin, height - kSectionHeader - kMargin};
  return kit::AddNode(panel, "Inside", {{0, kMargin + rest.y / 2}, rest, Anchor::kBottom});
}

void AddActions(Node& body, std::vector<Action> actions, int row) {
  constexpr float kGap = 16;
  constexpr float kHeight = kit::kSmallestTouchTarget;
  // A row has one gap fewer than buttons, so one gap is added before dividing. Three buttons get
  // about 322.7 pixels each, and with two gaps of 16 they fill the 1000 exactly.
  const float pitch = (kBodySize.x + kGap) / actions.size();
  Vec2 position{(pitch - kGap) / 2, kHeight / 2 + row * (kHeight + kGap)};
  for (Action& action : actions) {
    const kit::Place place{position, {pitch - kGap, kHeight}, Anchor::kBottomLeft};
    Button& button = kit::AddButton(body, action.label, {action.label, kit::Tone::Dark}, place);
    kit::LabelOf(button).fontSize = 38;
    button.onClick.Connect(body, std::move(action.run));
    position.x += pitch;
  }
}

}  // namespace gallery
