/*
 * Shows the layout helpers at work: a safe area with a part that reaches back out, a grid in a
 * well that fits it, and sideways rows inside a column. Sizes mostly come from the layout
 * components and not from the places given, so several nodes start with an empty place. Two
 * buttons change the input, either the screen's safe area or the number of tiles, and the layouts
 * have to follow. The tour presses both and then drags once along each axis.
 */
#include "engine/render/mask.h"
#include "gallery/gallery.h"
#include "ui/kit/effects.h"
#include "ui/layout/fitters.h"
#include "ui/layout/forward_parent_drag.h"
#include "ui/layout/safe_area.h"

namespace gallery {
namespace {

using namespace kit;
using kivra::SafeArea;

constexpr std::array kIcons{"icon_coin", "icon_gem", "icon_key", "icon_star", "icon_bolt", "icon_ticket", "icon_crown"};

void AddTile(Node& parent, Vec2 size) {
  // The count is taken before the new tile is added, and the index of the parent's parent shifts
  // the start. On shelf 2 the first tile gets icon 2, and tile 6 gets (6 + 2) % 7 = 1. The parent
  // must therefore have a parent itself.
  const char* icon = kIcons[(parent.ChildCount() + parent.Parent()->SiblingIndex()) % kIcons.size()];
  AddIcon(AddCard(parent, "Tile", {{}, size}), "Icon", Art(icon), {{}, Vec2(size.y * 0.62f)});
}

/// The anchors are shares of the screen, so a small phone shows them as well as the real one.
void AddPhone(Node& section) {
  Node& phone = AddWell(section, "Phone", {{-330, 0}, {240, 400}});
  Node& safe = phone.AddChild("Safe").Stretch();
  safe.Add<SafeArea>();
  Node& reaching = safe.AddChild("Reaching");
  reaching.Add<Image>(Art("rounded"), kViolet.WithAlpha(0.45f));
  reaching.Add<kivra::InvertSafeArea>();
  safe.AddChild("Frame").Stretch().Add<Image>(Art("rounded_outline"), kGoldLight);
  AddHeading(safe, "SAFE", {{}, {200, 60}});
  AlignLeft(AddBody(section,
                    "The gold frame keeps clear of a notch. The violet inside it reaches back out to the edges.",
                    {{140, 0}, {620, 300}}, 38));
}

void ToggleNotch() {
  const Vec2 size = Screen::Size();
  // The stored rectangle is in shares of the screen, so it is scaled to pixels. The same product
  // is compared on the next tap, which is how the toggle knows its state without a flag.
  const Rect notched{SafeArea::NSA_iPhoneX[0].min * size, SafeArea::NSA_iPhoneX[0].size * size};
  Screen::SetSafeArea(Screen::SafeArea() == notched ? Rect{Vec2(0), size} : notched);
}

Node& AddGrid(Node& section) {
  Node& well = AddWell(section, "Grid", {});
  auto& grid = well.Add<kivra::GridLayoutGroupExt>();
  grid.cellSize = {160, 130};
  grid.spacing = Vec2(14);
  grid.padding = Padding::All(20);
  grid.constraint = GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 5;
  // The fitter sizes the well around its tiles. Seven tiles in five columns make two lines: 5 *
  // 160 + 4 * 14 + 40 = 896 wide and 2 * 130 + 14 + 40 = 314 high.
  well.Add<kivra::FixContentSizeFitter>(SizeFitter::Fit::PreferredSize, SizeFitter::Fit::PreferredSize);
  for (int i = 0; i < 7; ++i) AddTile(well, grid.cellSize);
  return well;
}

void AddOrStartOver(Node& grid) {
  // Ten tiles fill both lines, so the well never grows to a third. From seven tiles, three taps
  // reach ten, and the next tap cuts back to the first three.
  constexpr int kMostTiles = 10;
  if (grid.ChildCount() < kMostTiles) return AddTile(grid, grid.Get<GridLayout>()->cellSize);
  for (int i = 3; i < kMostTiles; ++i) grid.Child(i).Destroy();
}

void AddShelves(Node& section) {
  constexpr Vec2 kTile{200, 150};
  ScrollView& column = AddScrollColumn(section, "Shelves", {{}, section.Size() - Vec2(20, 0)}, 14);
  for (int shelf = 0; shelf < 5; ++shelf) {
    Node& viewport = AddNode(*column.content, "Shelf", {{}, {column.node->Size().x, kTile.y}});
    viewport.Add<Mask>();
    // Anchor and pivot are both on the left, so the content grows to the right from the shelf's
    // left edge as the fitter widens it.
    Node& content = AddNode(viewport, "Content", {{}, kTile, Anchor::kLeft}).SetPivot(Anchor::kLeft);
    content.Add<RowLayout>(14);
    content.Add<SizeFitter>(SizeFitter::Fit::PreferredSize);
    for (int i = 0; i < 9; ++i) AddTile(content, kTile);
    auto& row = viewport.Add<kivra::ScrollRectExt>();
    row.content = content;
    row.horizontal = true;
    row.vertical = false;
  }
}

/// Round beams behind everything, as wide as the screen is high.
void AddBeams(Node& canvas) {
  Node& beams = *AddRays(canvas, {}, 0, kRim.WithAlpha(0.3f)).node;
  // The anchors stretch the height to that of the canvas and leave the width at 0, which
  // KeepSquareRatio then brings in line.
  beams.SetAnchors(Anchor::kBottom, Anchor::kTop).SetSiblingIndex(0);
  beams.Add<KeepSquareRatio>();
}

void Build(Node& body) {
  // Goes on the body's parent, so that the beams can span the canvas and not just the page's body.
  AddBeams(*body.Parent());
  body.Build("Sections", [](Node& root) {
    AddPhone(AddSection(root.Stretch(), "Safe area", 0, 520));
    Node& grid = AddGrid(AddSection(root, "A grid that centres its last line, in a well that fits it", 540, 430));
    AddShelves(AddSection(root, "Rows that scroll sideways, in a column that scrolls down", 990, 490));
    AddActions(root, {{"NOTCH", ToggleNotch}, {"ADD A TILE", [&grid] { AddOrStartOver(grid); }}});
  });
}

void Play(const Tour& tour) {
  tour.TapButton("NOTCH");
  tour.TapButton("ADD A TILE");
  tour.Drag({800, 600}, {500, 600}, 0.6);
  tour.Drag({540, 450}, {540, 520}, 0.6);
  tour.StepSeconds(0.5);
  tour.Shoot("changed");
}

const Entry kPage({"layout", "Layout", Build, Play});

}  // namespace
}  // namespace gallery
