#pragma once

#include "engine/tween/animator.h"
#include "ui/passing_popup.h"

/// One item of a toast.
class UIToastContent : public Component {
 public:
  /// Optional. The item lives until this has played.
  Ref<TweenPlayer> completeAnimation;
};

namespace kivra {

/// Marks a node that toasts keep clear of while it is active, such as the place of an advertisement's card.
class KeptClearOfToasts final : public Component {};

/// A short message that stacks up items and hides when the last has played. One is live at a time.
class BaseToast : public PassingPopup {
 public:
  /// A node made by `Template::Instantiate`. It stays hidden, and the items come from its template.
  Ref<UIToastContent> toastContent;
  /// Seconds that a toast whose items have no animation stays up.
  float hideContentAfter = 3;
  int maxContent = 10;

  static Ref<BaseToast> Ins() { return *live; }
  /// Adds an item to the live toast, whatever its name, or else shows that popup. Throws for an unknown name.
  static void Show(const std::string& name);
  /// A live toast ignores the parameters.
  static void ShowWithParams(const std::string& name, const Params& params);

  int Count() const { return count; }

  void OnCreate() final;

 protected:
  void OnShow() override;
  void OnHide() override;
  /// Before the new item shows.
  virtual void OnContentAdded(UIToastContent& /*content*/) {}

 private:
  static bool AddToLiveToast();
  void AddContent();
  void OnContentEnded(UIToastContent& content);

  inline static AppLocal<Ref<BaseToast>> live;
  int count = 0;
};

}  // namespace kivra
