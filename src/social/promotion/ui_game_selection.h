#pragma once

#include <memory>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "social/promotion/igp_game_info.h"
#include "social/promotion/ui_game_rank_point.h"

namespace kivra {

/// One promoted game: its name, pictures, stars, and buttons for its store page and its privacy policy.
class UIGameSelectionInfo final : public Component {
 public:
  Ref<Text> nameText;
  Ref<Text> storeText;
  Ref<Image> gameIcon;
  Ref<Image> gameImage;
  Ref<Button> openButton;
  Ref<Button> policyButton;
  // These three may be missing.
  Ref<UIGameRankPoint> rankPoint;
  Ref<Node> androidNode;
  Ref<Node> iOSNode;

  std::shared_ptr<IGPGameInfo> gameInfo;

  void OnCreate() override;
  /// The pictures follow when they have loaded.
  void SetData(std::shared_ptr<IGPGameInfo> game);

 private:
  Task<> ShowImage(std::shared_ptr<IGPGameInfo> game);
  Task<> ShowIcon(std::shared_ptr<IGPGameInfo> game);
  void OpenStore();
  void OpenPolicy();
};

/// Two different promoted games, once the list has been read; nothing when it holds fewer than two.
class UIGameSelection final : public Component {
 public:
  Ref<UIGameSelectionInfo> game1;
  Ref<UIGameSelectionInfo> game2;
  bool fechtDoneListenning = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFetchDone();
  void Fill();
  void ShowCards(bool show);
};

}  // namespace kivra
