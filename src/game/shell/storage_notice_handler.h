#pragma once

#include <cstddef>

#include "engine/prelude.h"
#include "engine/storage/storage_trouble.h"

/// Tells the player, once for each cause in a run, when saved progress was lost or cannot be kept. It waits until
/// the boot's cover has gone and the welcome view or the board is on the screen.
class StorageNoticeHandler final : public Component {
 public:
  /// The boot's cover, and the fade over it.
  Ref<Node> cover, fade;
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  bool InFront() const;
  void OnReported(const engine::StorageTrouble::Trouble& trouble);

  /// How many of the reported causes the player has been told.
  std::size_t told = 0;
  bool pending = false;
};
