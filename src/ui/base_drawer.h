#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/canvas.h"
#include "engine/screens/view.h"
#include "ui/screen_params.h"

namespace kivra {

/// A panel that slides in and may close itself, on the node of a `Drawer`. An unknown name is logged and opens nothing.
class BaseDrawer : public Component {
 public:
  bool autoClose = true;
  /// Seconds of unscaled time.
  float closeAfter = 2;

  static Ref<Drawer> Open(const std::string& name);
  static Ref<Drawer> OpenWithParams(const std::string& name, const Params& params);

  template <class T>
  static Ref<T> Open(const std::string& name) {
    return ComponentOf<T>(Open(name));
  }
  template <class T>
  static Ref<T> OpenWithParams(const std::string& name, const Params& params) {
    return ComponentOf<T>(OpenWithParams(name, params));
  }

  void Close();
  Drawer& UIDrawer() const;
  Ref<Canvas> RootCanvas() const;

  virtual void SetParams(const Params& /*params*/) {}
  /// An override calls this first.
  void OnCreate() override;

 protected:
  virtual void OnOpen() {}
  virtual void OnOpenFinished();
  /// When closing has finished.
  virtual void OnClose() {}
  /// Starts one more delay; those still running are not called off.
  virtual void UpdateAutoClose();
  /// False keeps the drawer open when a delay ends.
  virtual bool CheckWillClose() { return true; }

 private:
  template <class T>
  static Ref<T> ComponentOf(const Ref<Drawer>& drawer) {
    return drawer ? drawer->node->Get<T>() : nullptr;
  }
};

}  // namespace kivra
