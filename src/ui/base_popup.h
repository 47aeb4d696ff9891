#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/screens/popup.h"
#include "ui/screen_params.h"

namespace kivra {

enum class PopupShowMethod {
  /// After the queued popups before it.
  QUEUE,
  /// At once, over whatever is showing.
  NO_QUEUE,
  /// Joins the queue only once that has run empty.
  QUEUE_EMPTY,
};

/// What dialogs, toasts and tooltips share: hooks for the four moments of the `Popup` on the same node.
class PopupScreen : public Component {
 public:
  /// Raised when the popup has finished hiding.
  Signal<> onHide;
  /// Makes `handler` the only one of `onHide`.
  void SetOnHide(Callback<> handler);

  Popup& UIPopup() const;
  void Hide();

  /// Runs after `OnCreate` and before `OnShow`.
  virtual void SetParams(const Params& /*params*/) {}
  /// An override calls this first.
  void OnCreate() override;

 protected:
  /// A fresh instance of a registered popup. Throws "<kind> <name> does not exist!" for any other name.
  static Ref<Popup> Create(std::string_view kind, const std::string& name);
  /// Also hands it `params`, and destroys it again if that throws.
  static Ref<Popup> Create(std::string_view kind, const std::string& name, const Params& params);

  virtual void OnShow() {}
  virtual void OnShowDone() {}
  virtual void OnWillHide() {}
  /// An override calls this if `onHide` is to be raised.
  virtual void OnHide() { onHide.Raise(); }
};

/// A dialog, shown by the name it has in `Popups::Register`. Every show makes a fresh instance, which is destroyed
/// when it has hidden. An unknown name throws.
class BasePopup : public PopupScreen {
 public:
  static Ref<Popup> Show(const std::string& name, PopupShowMethod showMethod = PopupShowMethod::QUEUE);
  static Ref<Popup> ShowWithParams(const std::string& name, const Params& params);
  static Ref<Popup> ShowWithParamsAndMethod(const std::string& name,
                                            PopupShowMethod showMethod = PopupShowMethod::QUEUE,
                                            const Params& params = {});

  template <class T>
  static Ref<T> Show(const std::string& name, PopupShowMethod showMethod = PopupShowMethod::QUEUE) {
    return Show(name, showMethod)->node->Get<T>();
  }
  template <class T>
  static Ref<T> ShowWithParams(const std::string& name, const Params& params) {
    return ShowWithParams(name, params)->node->Get<T>();
  }
  template <class T>
  static Ref<T> ShowWithParamsAndMethod(const std::string& name, PopupShowMethod showMethod, const Params& params) {
    return ShowWithParamsAndMethod(name, showMethod, params)->node->Get<T>();
  }
};

}  // namespace kivra
