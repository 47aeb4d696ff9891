#pragma once

#include <memory>
#include <vector>

#include "definitions/catalogues/gatcha_asset.h"

namespace kivra {

/// One box of the grid. What it holds is drawn when it is opened.
class LuckyBox {
 public:
  /// Of the prize that it revealed.
  int id = kNoId;

  bool Opened() const { return id != kNoId; }
  /// That prize, in the player's present set; null while the box is closed.
  const std::shared_ptr<LuckyBoxConfig>& Config() const;
  void Open(int configId) { id = configId; }

  void Fields(Archive& a) { a("id", id); }

 private:
  mutable std::shared_ptr<LuckyBoxConfig> config;
};

/// The player's set of boxes: one for each prize, and no prize twice.
class LuckyBoxes {
 public:
  /// For loading.
  LuckyBoxes() = default;
  explicit LuckyBoxes(const LuckyBoxesDetail& definition);

  int id = 0;
  Records<LuckyBox> boxes;
  std::vector<int> openedBoxIds;
  Signal<LuckyBox&> onBoxOpened;

  /// Null when the set has left the content.
  const std::shared_ptr<LuckyBoxesDetail>& Detail() const;
  /// Draws one of the prizes not yet revealed, and changes nothing; null when none is left.
  std::shared_ptr<LuckyBoxConfig> OpenRandomBox() const;
  /// Only records it: the caller charges and grants.
  void SetBoxOpened(LuckyBox& box, const LuckyBoxConfig& config);

  void Fields(Archive& a) { a("id", id)("boxes", boxes)("openedBoxIds", openedBoxIds); }

 private:
  mutable std::shared_ptr<LuckyBoxesDetail> detail;
};

}  // namespace kivra
