#pragma once

#include <string_view>

#include "engine/screens/showable.h"

namespace engine {

/// A full screen, known by its node's name.
class View : public Showable {
 public:
  /// Shows itself in its first frame; otherwise it deactivates its node then.
  bool showAtStart = true;

  /// Hidden ones too.
  static Ref<View> Find(std::string_view name);

  void Show() { BeginShow(); }
  void Hide() override;

  void OnFirstFrame() override;
};

/// A panel that slides in, known by its node's name. It starts closed, and opening is its show.
class Drawer : public Showable {
 public:
  Drawer() { transition = Transition::SlideLeft; }

  /// Closed ones too.
  static Ref<Drawer> Find(std::string_view name);

  void Open() { BeginShow(); }
  void Close() { Hide(); }
  bool IsClosed() const { return !IsVisible(); }
};

}  // namespace engine
