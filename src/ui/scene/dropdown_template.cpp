/*
 * Builds a drop-down from a field with caption and arrow and a hidden list below it, and wires
 * these parts into the `UIDropdown`.
 */
#include "ui/scene/dropdown_template.h"

#include "engine/widgets/layout_groups.h"

namespace kit {

kivra::UIDropdown& AddDropdown(Node& parent, std::string name, Place place) {
  constexpr float kMargin = 36;
  constexpr float kArrow = 44;
  const Vec2 size = place.size;
  // At a width of 400 the label is 284 wide and 22 left of centre: 36 stay free at the left, and
  // 80 at the right for arrow and margin.
  const Place label{{-kArrow / 2, 0}, {size.x - 2 * kMargin - kArrow, size.y * 0.6f}};

  Node& root = AddNode(parent, std::move(name), place);
  auto& dropdown = root.Add<kivra::UIDropdown>();
  Node& field = AddWell(root, "Choice", {{}, size});
  dropdown.button = MakeButton(field);
  dropdown.caption = AlignLeft(AddBody(field, "", label));
  AddIcon(field, "Arrow", Art("glyph_next"), {{-kMargin - kArrow / 2, 0}, Vec2(kArrow), Anchor::kRight}, kQuiet)
      .node->SetRotation(-90);

  Node& list = AddNode(root, "Options", {{}, {size.x, 0}, Anchor::kBottom}).SetActive(false);
  list.sorting = {SortingLayer::Overlay};
  list.Add<ColumnLayout>().alignment = Anchor::kTop;
  dropdown.list = list;
  // Captures by value, because the template can build rows long after this function has returned.
  const Template row("Option", [=](Node& option) {
    option.SetSize(size).Add<Image>(Art("card"));
    MakeButton(option);
    AlignLeft(AddBody(option, "", label));
  });
  // The first row, made from the template, is what a `UIListContainer` needs to make more.
  row.Instantiate(list);
  return dropdown;
}

}  // namespace kit
