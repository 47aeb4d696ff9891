#pragma once

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

/// The player's avatar and name, with a crown for a VIP. It keeps up with what the dialogs over it change.
class ProfileBadge final : public Component {
 public:
  Ref<Image> avatar;
  Ref<Text> nameLabel;
  Ref<Node> crown;

  void ChooseAvatar();

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  int shownAvatar = -1;
};
