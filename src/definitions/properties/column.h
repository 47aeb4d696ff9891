#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/sprite.h"

namespace kivra {

/// A property's place in the authoring table.
struct Column {
  static constexpr int kDefaultWidth = 80;

  int colWidth = kDefaultWidth;
};

/// A property that has a name and an icon to show.
struct LabelledColumn : Column {
  std::string displayName;
  Sprite displayIcon;

 protected:
  void ColumnFields(Archive& a) { a("displayName", displayName)("displayIcon", displayIcon)("colWidth", colWidth); }
};

}  // namespace kivra
