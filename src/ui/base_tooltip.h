#pragma once

#include "ui/passing_popup.h"

namespace kivra {

/// A popup whose content stands next to the node that it describes. One is live at a time.
class BaseTooltip : public PassingPopup {
 public:
  /// From the target. It is mirrored so that it never pushes the tooltip off the near edge.
  Vec2 offset{0};

  static Ref<BaseTooltip> Ins() { return *live; }
  /// The live tooltip stays if it is the one asked for, and hides otherwise. Throws for an unknown name.
  static void Show(const std::string& name, Node& target);
  static void ShowWithParams(const std::string& name, Node& target, const Params& params);

  Ref<Node> Target() const { return target; }
  /// In the world, when the tooltip was asked for.
  Vec2 TargetPosition() const { return targetPosition; }
  void SetTarget(Node& newTarget);

  void OnCreate() final { PassingPopup::OnCreate(); }

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  static BaseTooltip& Prepare(const std::string& name, Node& target);
  void Place();

  inline static AppLocal<Ref<BaseTooltip>> live;
  Ref<Node> target;
  Vec2 targetPosition{0};
};

}  // namespace kivra
