#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/image.h"

/// Covers the main scene from the end of the boot until its menu is on the screen, then fades from one to the other.
class LoadingFadeControl final : public Component {
 public:
  /// The game event with which the boot hands over.
  static constexpr const char* kGoToMain = "GoToMain";

  /// The cover.
  Ref<Node> container;
  /// Over the whole screen, the cover included.
  Ref<Image> fade;

  /// Does nothing unless the cover is up and waiting.
  static void FadeOut();

  void OnCreate() override;

 private:
  void OnGoToMain(const std::string& message);
  Routine HideFade();

  inline static AppLocal<Callback<>> FadeHideHandle;
};
