#pragma once

#include "core/config/global_config.h"
#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "ui/list_binder.h"

/// One language to choose.
class UILanguageButton : public kivra::BaseUIData<kivra::Language> {
 public:
  Ref<Button> button;
  Ref<Text> nameText;
  /// Shown while the row is selected.
  Ref<Node> highlightNode;
  Callback<UILanguageButton&> onClick;

  const kivra::Language& Language() const { return language; }
  void SetData(const kivra::Language& data) override;
  bool Selected() const { return selected; }
  void SetSelected(bool value);

  void OnFirstFrame() override;

 private:
  kivra::Language language;
  bool selected = false;
};

namespace kivra {

/// The configured languages, with the player's at the top. A choice takes effect on `Confirm`.
class UILanguageScroller : public Component {
 public:
  Ref<ScrollView> scrollRect;
  /// Holds the rows; the scroll view's content unless it is set.
  Ref<Node> container;

  void OnLanguageSelected(UILanguageButton& row);
  void Confirm();

  void OnFirstFrame() override;

 private:
  UIListContainer<Language, UILanguageButton> listContainer;
  /// The row chosen now.
  Ref<UILanguageButton> newLanguageButton;
  /// The row of the language in use.
  Ref<UILanguageButton> selectedButton;
};

}  // namespace kivra
